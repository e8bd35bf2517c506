#pragma once
// Playable sample videos of the fake service, made on request with ffmpeg from
// its generated sources (a test pattern per episode and a tone), cached for
// the process. Tests use short clips; the sample program longer ones, which
// take seconds each to make, so it makes them ahead (prepareInBackground).
#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace lk::test {

class VideoSample {
 public:
  // Length of every clip made from now on (2 s unless set).
  static void setClipSeconds(int seconds);
  static int clipSeconds();
  // The MP4 clip of a video resource; nothing without ffmpeg.
  // A clip still being made elsewhere is waited for, not made twice.
  static std::optional<QByteArray> clip(qint64 videoId);
  // A folder that keeps made clips across runs of the process (none unless set).
  static void setCacheFolder(const QString& folder);
  // Makes the clips of these videos, in this order, on a thread of their own
  // (at the current length), so that no request waits for ffmpeg.
  static void prepareInBackground(std::vector<qint64> videoIds);
};

}  // namespace lk::test
