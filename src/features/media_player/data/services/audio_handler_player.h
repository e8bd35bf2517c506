#pragma once
// The one player inside AudioPlayerHandler, behind a small interface so that
// tests of the controllers above the handler can script it. Operations are
// QCoro tasks that throw on failure (a load failure, MediaEngineError when the
// media engine is missing); signals report the player's own changes.
//
// The position is read, not signalled: it moves with every audio frame, and
// the handler samples it a few times a second. Only its first move after
// play() is signalled (startedMoving), so that a start shows at once.
#include "platform/media/media_session_handler.h"
#include "platform/media/stream_audio_source.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace lk {

class AudioHandlerPlayer : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Loads a source paused at its start (replacing the current one); completes
  // when it is ready to play.
  virtual QCoro::Task<void> setUrl(QString url) = 0;
  virtual QCoro::Task<void> setFilePath(QString path) = 0;
  virtual QCoro::Task<void> setSource(std::shared_ptr<const StreamAudioSource> source) = 0;
  virtual QCoro::Task<void> play() = 0;
  virtual QCoro::Task<void> pause() = 0;
  virtual QCoro::Task<void> stop() = 0;
  virtual QCoro::Task<void> seek(std::chrono::microseconds position) = 0;
  virtual QCoro::Task<void> setSpeed(double speed) = 0;

  virtual bool playing() const = 0;
  virtual AudioProcessingState processingState() const = 0;
  virtual std::chrono::microseconds position() const = 0;
  virtual std::optional<std::chrono::microseconds> duration() const = 0;
  virtual double speed() const = 0;
  // When the last source that completed stopped sounding, by the engine's own
  // clock, on Clock::shared(); unknown until one did (or without that clock).
  virtual std::optional<qint64> heardEndAt() const { return std::nullopt; }
  // How long the player takes from play() to sound coming out, as measured
  // on its engine; unknown until measured.
  virtual std::optional<qint64> startLatencyMs() const { return std::nullopt; }

 Q_SIGNALS:
  void playingChanged(bool playing);
  void processingStateChanged(lk::AudioProcessingState state);
  void durationChanged(std::optional<std::chrono::microseconds> duration);
  void speedChanged(double speed);
  // The position moved on from where play() started it: sound is coming out.
  void startedMoving();
  // Playback of a loaded source failed.
  void errorOccurred(const QString& message);
};

}  // namespace lk
