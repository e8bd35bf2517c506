#pragma once
// Loads a video album's episodes from the service and starts playback in the
// app-wide video player (sent by the link and resource navigators). The
// player handles it with the other video events.
#include <QString>
#include <QtGlobal>

#include <optional>

namespace lk {

struct VideoPlayerInitializeFromApiEvent {
  QString albumResourceType;
  qint64 albumResourceId = 0;
  QString albumTitle;
  std::optional<int> initialEpisodeIndex;
  bool operator==(const VideoPlayerInitializeFromApiEvent&) const = default;
};

}  // namespace lk
