#pragma once
// Opens an album in the app-wide audio player (sent by the link and resource
// navigators). The player itself is built by the audio feature; this is the
// event as the navigators send it.
#include <QString>
#include <QtGlobal>

#include <optional>

namespace lk {

struct MusicPlayerInitializeEvent {
  QString albumResourceType;
  qint64 albumResourceId = 0;
  int initialIndex = 0;  // 0: the album's saved position
  std::optional<QString> albumName;
  std::optional<QString> artist;
  bool operator==(const MusicPlayerInitializeEvent&) const = default;
};

}  // namespace lk
