#pragma once
// The audio engine's player, scripted, for tests of the controllers above the
// audio handler (the engine's own behaviour is tested on libmpv).
#include "features/media_player/data/services/audio_handler_player.h"

#include <QSet>
#include <QStringList>

#include <functional>

#include <stdexcept>

namespace lk::test {

// The engine's player, scripted: loads succeed unless the address is marked
// failing, every source lasts 30 s, play and pause flip the playing flag.
class ScriptedAudioPlayer : public AudioHandlerPlayer {
 public:
  QStringList loads;
  QSet<QString> failingAddresses;
  double lastSpeed = 1.0;
  QList<std::chrono::microseconds> seeks;

  QCoro::Task<void> setUrl(QString url) override {
    loads << url;
    if (failingAddresses.contains(url)) throw std::runtime_error("load failed");
    setState(false, AudioProcessingState::ready);
    Q_EMIT durationChanged(duration());
    co_return;
  }
  QCoro::Task<void> setFilePath(QString path) override { co_await setUrl(path); }
  QCoro::Task<void> setSource(std::shared_ptr<const StreamAudioSource>) override {
    if (whileSourceLoads) whileSourceLoads();
    co_return;
  }
  std::function<void()> whileSourceLoads;  // e.g. a manual clock running on while the source loads
  QCoro::Task<void> play() override {
    setState(true, AudioProcessingState::ready);
    co_return;
  }
  QCoro::Task<void> pause() override {
    setState(false, processing_);
    co_return;
  }
  QCoro::Task<void> stop() override {
    setState(false, AudioProcessingState::idle);
    co_return;
  }
  QCoro::Task<void> seek(std::chrono::microseconds position) override {
    seeks << position;
    co_return;
  }
  QCoro::Task<void> setSpeed(double speed) override {
    lastSpeed = speed;
    co_return;
  }
  bool playing() const override { return playing_; }
  AudioProcessingState processingState() const override { return processing_; }
  std::chrono::microseconds position() const override { return std::chrono::microseconds{0}; }
  std::optional<std::chrono::microseconds> duration() const override { return loads.isEmpty() ? std::nullopt : std::optional(std::chrono::microseconds(std::chrono::seconds(30))); }
  double speed() const override { return lastSpeed; }
  // When the last completed source stopped sounding, as the test sets it.
  std::optional<qint64> heardEnd;
  std::optional<qint64> heardEndAt() const override { return heardEnd; }
  // How long the engine takes to start sounding, as the test sets it.
  std::optional<qint64> startLatency;
  std::optional<qint64> startLatencyMs() const override { return startLatency; }

  // The engine reaching the end of the source (again, after a restart).
  void complete() {
    setState(playing_, AudioProcessingState::ready);
    setState(false, AudioProcessingState::completed);
  }

 private:
  void setState(bool playing, AudioProcessingState processing) {
    const bool playingChangedNow = playing != playing_;
    const bool processingChangedNow = processing != processing_;
    playing_ = playing;
    processing_ = processing;
    if (processingChangedNow) Q_EMIT processingStateChanged(processing);
    if (playingChangedNow) Q_EMIT playingChanged(playing);
  }
  bool playing_ = false;
  AudioProcessingState processing_ = AudioProcessingState::idle;
};

}  // namespace lk::test
