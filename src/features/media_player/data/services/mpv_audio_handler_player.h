#pragma once
// AudioHandlerPlayer over the media engine's AudioPlayer. The engine player is
// made on first need: when the media engine is missing, every operation throws
// MediaEngineError (and the next one tries again); nothing crashes.
#include "features/media_player/data/services/audio_handler_player.h"

#include <functional>
#include <memory>

namespace lk {

class AudioPlayer;

class MpvAudioHandlerPlayer : public AudioHandlerPlayer {
  Q_OBJECT

 public:
  using Factory = std::function<std::unique_ptr<AudioPlayer>()>;

  // An empty factory makes the engine's own player.
  explicit MpvAudioHandlerPlayer(Factory factory = {}, QObject* parent = nullptr);
  ~MpvAudioHandlerPlayer() override;

  QCoro::Task<void> setUrl(QString url) override;
  QCoro::Task<void> setFilePath(QString path) override;
  QCoro::Task<void> setSource(std::shared_ptr<const StreamAudioSource> source) override;
  QCoro::Task<void> play() override;
  QCoro::Task<void> pause() override;
  QCoro::Task<void> stop() override;
  QCoro::Task<void> seek(std::chrono::microseconds position) override;
  QCoro::Task<void> setSpeed(double speed) override;

  bool playing() const override;
  AudioProcessingState processingState() const override;
  std::chrono::microseconds position() const override;
  std::optional<std::chrono::microseconds> duration() const override;
  double speed() const override;
  std::optional<qint64> heardEndAt() const override;
  std::optional<qint64> startLatencyMs() const override;

 private:
  // The engine player, made now if needed; throws MediaEngineError.
  AudioPlayer& engine();

  Factory factory_;
  std::unique_ptr<AudioPlayer> player_;
  // Between play() and the first move of the position past startedFrom_.
  bool awaitingStart_ = false;
  qint64 startedFromMs_ = 0;
};

}  // namespace lk
