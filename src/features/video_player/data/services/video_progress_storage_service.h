#pragma once
// What the video player remembers across runs, in the key-value store: per
// album the episode last played ("video_progress_<album id>") and the
// subtitle variant chosen ("video_subtitle_<album id>"), and player-wide the
// speed ("video_playback_speed") and play mode ("video_playback_mode", by
// name). Nothing ever fails towards the caller: a store error, or a value of
// another kind under a key, is printed and read as the default.
#include "features/video_player/domain/entities/video_playback_mode.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace lk {

class VideoProgressStorageService {
 public:
  static QCoro::Task<int> getProgress(QString albumId);
  static QCoro::Task<> saveProgress(QString albumId, int episodeIndex);
  static QCoro::Task<std::optional<QString>> getSubtitleType(QString albumId);
  static QCoro::Task<> saveSubtitleType(QString albumId, QString subtitleType);
  static QCoro::Task<double> getPlaybackSpeed();
  static QCoro::Task<> savePlaybackSpeed(double speed);
  static QCoro::Task<VideoPlaybackMode> getPlaybackMode();
  static QCoro::Task<> savePlaybackMode(VideoPlaybackMode mode);
};

}  // namespace lk
