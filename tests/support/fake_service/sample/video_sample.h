#pragma once
// Playable sample videos of the fake service, made on request with ffmpeg from
// its generated sources (a test pattern per episode and a tone), cached for
// the process. Tests use short clips; the sample program longer ones.
#include <QByteArray>

#include <optional>

namespace lk::test {

class VideoSample {
 public:
  // Length of every clip made from now on (2 s unless set).
  static void setClipSeconds(int seconds);
  static int clipSeconds();
  // The MP4 clip of a video resource; nothing without ffmpeg.
  static std::optional<QByteArray> clip(qint64 videoId);
};

}  // namespace lk::test
