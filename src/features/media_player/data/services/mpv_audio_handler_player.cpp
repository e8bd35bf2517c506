#include "features/media_player/data/services/mpv_audio_handler_player.h"

#include "platform/media/audio_player.h"

namespace lk {

namespace {

AudioProcessingState handlerProcessingState(AudioPlayer::ProcessingState state) {
  switch (state) {
    case AudioPlayer::ProcessingState::Idle: return AudioProcessingState::idle;
    case AudioPlayer::ProcessingState::Loading: return AudioProcessingState::loading;
    case AudioPlayer::ProcessingState::Buffering: return AudioProcessingState::buffering;
    case AudioPlayer::ProcessingState::Ready: return AudioProcessingState::ready;
    case AudioPlayer::ProcessingState::Completed: return AudioProcessingState::completed;
  }
  return AudioProcessingState::idle;
}

std::chrono::microseconds handlerMicros(qint64 ms) { return std::chrono::milliseconds(ms); }

}  // namespace

MpvAudioHandlerPlayer::MpvAudioHandlerPlayer(Factory factory, QObject* parent)
    : AudioHandlerPlayer(parent), factory_(std::move(factory)) {
  if (!factory_) factory_ = [] { return std::make_unique<AudioPlayer>(); };
  // The engine player is made by the first operation: making it loads the
  // media engine's library, which the handler's start-up step must not wait
  // for (it loads off the UI thread after the first frame).
}

MpvAudioHandlerPlayer::~MpvAudioHandlerPlayer() = default;

AudioPlayer& MpvAudioHandlerPlayer::engine() {
  if (player_) return *player_;
  player_ = factory_();
  AudioPlayer* player = player_.get();
  connect(player, &AudioPlayer::playingChanged, this, &AudioHandlerPlayer::playingChanged);
  connect(player, &AudioPlayer::processingStateChanged, this,
          [this](AudioPlayer::ProcessingState state) { Q_EMIT processingStateChanged(handlerProcessingState(state)); });
  connect(player, &AudioPlayer::durationChanged, this,
          [this](qint64 ms) { Q_EMIT durationChanged(handlerMicros(ms)); });
  connect(player, &AudioPlayer::speedChanged, this, &AudioHandlerPlayer::speedChanged);
  connect(player, &AudioPlayer::errorOccurred, this, &AudioHandlerPlayer::errorOccurred);
  connect(player, &AudioPlayer::positionChanged, this, [this](qint64 ms) {
    if (!awaitingStart_ || !player_ || !player_->playing() || ms <= startedFromMs_) return;
    awaitingStart_ = false;
    Q_EMIT startedMoving();
  });
  return *player;
}

QCoro::Task<void> MpvAudioHandlerPlayer::setUrl(QString url) { return engine().setUrl(std::move(url)); }

QCoro::Task<void> MpvAudioHandlerPlayer::setFilePath(QString path) { return engine().setFilePath(std::move(path)); }

QCoro::Task<void> MpvAudioHandlerPlayer::setSource(std::shared_ptr<const StreamAudioSource> source) {
  return engine().setSource(std::move(source));
}

QCoro::Task<void> MpvAudioHandlerPlayer::play() {
  AudioPlayer& player = engine();
  // A finished source starts again from its start.
  startedFromMs_ = player.processingState() == AudioPlayer::ProcessingState::Completed ? 0 : player.position();
  awaitingStart_ = true;
  return player.play();
}

// Without an engine nothing plays: pausing or stopping must not make one (a
// video page stops the music as it opens, and an engine costs the UI thread
// several milliseconds then).
QCoro::Task<void> MpvAudioHandlerPlayer::pause() {
  if (player_) co_await player_->pause();
}

QCoro::Task<void> MpvAudioHandlerPlayer::stop() {
  if (player_) co_await player_->stop();
}

QCoro::Task<void> MpvAudioHandlerPlayer::seek(std::chrono::microseconds position) {
  return engine().seek(std::chrono::duration_cast<std::chrono::milliseconds>(position).count());
}

QCoro::Task<void> MpvAudioHandlerPlayer::setSpeed(double speed) { return engine().setSpeed(speed); }

bool MpvAudioHandlerPlayer::playing() const { return player_ && player_->playing(); }

AudioProcessingState MpvAudioHandlerPlayer::processingState() const {
  return player_ ? handlerProcessingState(player_->processingState()) : AudioProcessingState::idle;
}

std::chrono::microseconds MpvAudioHandlerPlayer::position() const {
  return player_ ? handlerMicros(player_->position()) : std::chrono::microseconds(0);
}

std::optional<std::chrono::microseconds> MpvAudioHandlerPlayer::duration() const {
  if (!player_ || !player_->duration()) return std::nullopt;
  return handlerMicros(*player_->duration());
}

double MpvAudioHandlerPlayer::speed() const { return player_ ? player_->speed() : 1.0; }

std::optional<qint64> MpvAudioHandlerPlayer::heardEndAt() const {
  return player_ ? player_->heardEndAt() : std::nullopt;
}

std::optional<qint64> MpvAudioHandlerPlayer::startLatencyMs() const {
  return player_ ? player_->startLatencyMs() : std::nullopt;
}

}  // namespace lk
