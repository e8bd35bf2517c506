#include "features/media_player/data/services/audio_player_handler.h"

#include "core/utils/local_resource_path.h"
#include "features/media_player/data/services/mpv_audio_handler_player.h"
#include "platform/time/clock.h"

#include <QCoreApplication>

namespace lk {

namespace {
AudioPlayerHandler* gAudioPlayerHandler = nullptr;
}

AudioPlayerControlDelegate::~AudioPlayerControlDelegate() {
  if (heldBy_) heldBy_->clearControlDelegate(this);
}

AudioPlayerHandler::AudioPlayerHandler(std::unique_ptr<AudioHandlerPlayer> player, QObject* parent)
    : MediaSessionHandler(parent), player_(std::move(player)) {
  if (!player_) player_ = std::make_unique<MpvAudioHandlerPlayer>();
  AudioHandlerPlayer* p = player_.get();
  connect(p, &AudioHandlerPlayer::playingChanged, this, &AudioPlayerHandler::onPlayerStateChanged);
  connect(p, &AudioHandlerPlayer::processingStateChanged, this, &AudioPlayerHandler::onPlayerStateChanged);
  connect(p, &AudioHandlerPlayer::speedChanged, this, &AudioPlayerHandler::broadcastState);
  connect(p, &AudioHandlerPlayer::durationChanged, this, &AudioPlayerHandler::onDurationChanged);
  connect(p, &AudioHandlerPlayer::errorOccurred, this, &AudioPlayerHandler::playbackErrorOccurred);
  // Waiting for the next sample would show a started track at 0 for up to an interval.
  connect(p, &AudioHandlerPlayer::startedMoving, this, &AudioPlayerHandler::publishPosition);
  lastPlayerState_ = playerState();
}

AudioPlayerHandler::~AudioPlayerHandler() {
  if (delegate_) delegate_->heldBy_ = nullptr;
  if (gAudioPlayerHandler == this) gAudioPlayerHandler = nullptr;
}

AudioPlayerHandler& AudioPlayerHandler::initialize() {
  if (!gAudioPlayerHandler) {
    gAudioPlayerHandler = new AudioPlayerHandler();
    // Kept for the whole run; the engine is shut down with the application
    // object, before the program's statics go, so its threads end cleanly.
    qAddPostRoutine([] { delete gAudioPlayerHandler; });
  }
  return *gAudioPlayerHandler;
}

AudioPlayerHandler* AudioPlayerHandler::instance() { return gAudioPlayerHandler; }

QCoro::Task<> AudioPlayerHandler::play() {
  if (AudioPlayerControlDelegate* delegate = delegate_) {
    co_await delegate->onPlayRequested();
    co_return;
  }
  co_await playDirect();
}

QCoro::Task<> AudioPlayerHandler::pause() {
  if (AudioPlayerControlDelegate* delegate = delegate_) {
    co_await delegate->onPauseRequested();
    co_return;
  }
  co_await pauseDirect();
}

QCoro::Task<> AudioPlayerHandler::stop() {
  if (AudioPlayerControlDelegate* delegate = delegate_) {
    QPointer<AudioPlayerHandler> self(this);
    co_await delegate->onStopRequested();
    if (self) co_await MediaSessionHandler::stop();
    co_return;
  }
  co_await stopPrimaryPlayback();
}

QCoro::Task<> AudioPlayerHandler::stopPrimaryPlayback() {
  if (delegate_) co_return;
  QPointer<AudioPlayerHandler> self(this);
  co_await stopDirect();
  if (self) co_await MediaSessionHandler::stop();
}

QCoro::Task<> AudioPlayerHandler::playDirect() { co_await player_->play(); }

QCoro::Task<> AudioPlayerHandler::pauseDirect() { co_await player_->pause(); }

QCoro::Task<> AudioPlayerHandler::stopDirect() { co_await player_->stop(); }

QCoro::Task<> AudioPlayerHandler::seek(std::chrono::microseconds position) {
  QPointer<AudioPlayerHandler> self(this);
  co_await player_->seek(position);
  if (!self) co_return;
  publishPosition();
  broadcastState();
}

QCoro::Task<> AudioPlayerHandler::setSpeed(double speed) { co_await player_->setSpeed(speed); }

QCoro::Task<> AudioPlayerHandler::setMediaItem(MediaItem item, QString address) {
  publishMediaItem(std::move(item));
  if (const std::optional<QString> path = localResourcePath(address)) {
    co_await player_->setFilePath(*path);
  } else {
    co_await player_->setUrl(address);
  }
}

QCoro::Task<> AudioPlayerHandler::setAudioSource(std::shared_ptr<const StreamAudioSource> source) {
  co_await player_->setSource(std::move(source));
}

void AudioPlayerHandler::setControlDelegate(AudioPlayerControlDelegate* delegate) {
  if (delegate_ && delegate_ != delegate) delegate_->heldBy_ = nullptr;
  delegate_ = delegate;
  if (delegate_) delegate_->heldBy_ = this;
  refreshControls();
}

void AudioPlayerHandler::clearControlDelegate(AudioPlayerControlDelegate* delegate) {
  if (delegate == nullptr || delegate != delegate_) return;
  delegate_->heldBy_ = nullptr;
  delegate_ = nullptr;
  refreshControls();
}

QMetaObject::Connection AudioPlayerHandler::subscribePlayerState(QObject* context,
                                                                 std::function<void(const AudioPlayerState&)> listener) {
  listener(playerState());
  return connect(this, &AudioPlayerHandler::playerStateChanged, context, std::move(listener));
}

std::vector<MediaControl> AudioPlayerHandler::buildControls() const {
  std::vector<MediaControl> controls{MediaControl::skipToPrevious,
                                     player_->playing() ? MediaControl::pause : MediaControl::play};
  if (!delegate_) controls.push_back(MediaControl::stop);
  controls.push_back(MediaControl::skipToNext);
  return controls;
}

void AudioPlayerHandler::broadcastState() {
  PlaybackState state = playbackState();
  state.controls = buildControls();
  state.systemActions = {MediaAction::seek, MediaAction::seekForward, MediaAction::seekBackward};
  state.compactActionIndices = delegate_ ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 1, 3};
  state.processingState = player_->processingState();
  state.playing = player_->playing();
  state.updatePosition = player_->position();
  state.bufferedPosition = player_->position();
  state.speed = player_->speed();
  // One source at a time: index 0 while one is loaded.
  state.queueIndex = state.processingState == AudioProcessingState::idle ? std::nullopt : std::optional<int>(0);
  publishPlaybackState(std::move(state));
}

void AudioPlayerHandler::refreshControls() {
  PlaybackState state = playbackState();
  state.controls = buildControls();
  publishPlaybackState(std::move(state));
}

void AudioPlayerHandler::onPlayerStateChanged() {
  const AudioPlayerState now = playerState();
  const AudioPlayerState before = lastPlayerState_;
  lastPlayerState_ = now;
  broadcastState();
  updatePositionTimer();
  publishPosition();
  if (now.processingState != before.processingState) Q_EMIT processingStateChanged(now.processingState);
  if (now.playing != before.playing) Q_EMIT playingChanged(now.playing);
  if (now != before) Q_EMIT playerStateChanged(now);
}

void AudioPlayerHandler::onDurationChanged(std::optional<std::chrono::microseconds> duration) {
  Q_EMIT durationChanged(duration);
  broadcastState();
  if (!duration || !mediaItem()) return;
  MediaItem item = *mediaItem();
  item.duration = duration;
  publishMediaItem(std::move(item));
}

void AudioPlayerHandler::publishPosition() {
  const std::chrono::microseconds now = player_->position();
  if (lastPosition_ == now) return;
  lastPosition_ = now;
  Q_EMIT positionChanged(now);
}

void AudioPlayerHandler::updatePositionTimer() {
  if (!player_->playing()) {
    positionTimer_.reset();
    return;
  }
  if (positionTimer_) return;
  positionTimer_ = Clock::shared().createTimer();
  positionTimer_->setCallback([this] { publishPosition(); });
  positionTimer_->start(kPositionIntervalMs, true);
}

}  // namespace lk
