#pragma once
// The default engine: each operation forwards to the app's audio player
// (libmpv). The player is created on first use, so a machine without libmpv
// fails the first operation with MediaEngineError instead of failing the view
// that created the engine. play() returns once playback was started.
#include "core/utils/audio_playback_engine.h"
#include "platform/media/audio_player.h"

#include <QObject>

#include <memory>

namespace lk {

class JustAudioPlaybackEngine : public QObject, public AudioPlaybackEngine {
  Q_OBJECT

 public:
  JustAudioPlaybackEngine();
  explicit JustAudioPlaybackEngine(std::unique_ptr<AudioPlayer> player);
  ~JustAudioPlaybackEngine() override;

  QCoro::Task<void> setUrl(QString url) override;
  QCoro::Task<void> setFilePath(QString path) override;
  QCoro::Task<void> play() override;
  QCoro::Task<void> stop() override;
  QCoro::Task<void> dispose() override;

  // The player, created when needed. Throws MediaEngineError.
  AudioPlayer& player();

 private:
  std::unique_ptr<AudioPlayer> player_;
};

}  // namespace lk
