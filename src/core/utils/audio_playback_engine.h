#pragma once
// What the short-clip player needs of an audio player. Every operation is
// asynchronous and may throw (AudioPlayerException, MediaEngineError).
#include <QCoroTask>
#include <QString>

namespace lk {

class AudioPlaybackEngine {
 public:
  virtual ~AudioPlaybackEngine() = default;
  virtual QCoro::Task<void> setUrl(QString url) = 0;
  virtual QCoro::Task<void> setFilePath(QString path) = 0;
  virtual QCoro::Task<void> play() = 0;
  virtual QCoro::Task<void> stop() = 0;
  virtual QCoro::Task<void> dispose() = 0;
};

}  // namespace lk
