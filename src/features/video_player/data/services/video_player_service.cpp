#include "features/video_player/data/services/video_player_service.h"

#include "core/error/state_error.h"
#include "core/utils/local_resource_path.h"
#include "platform/media/video_player.h"

#include <QUrl>

namespace lk {

namespace {

// Deletes a player once its current event has been handled.
void releaseVideoController(VideoPlayerController* player) {
  if (player) player->deleteLater();
}

}  // namespace

VideoPlayerService::VideoPlayerService()
    : VideoPlayerService([](const VideoSource& source) { return std::make_unique<VideoPlayer>(source); },
                         ScreenWakeLock::system()) {
  prepare_ = &VideoPlayer::prepareEngine;
}

VideoPlayerService::VideoPlayerService(PlayerFactory factory, std::shared_ptr<ScreenWakeLock> wakeLock)
    : factory_(std::move(factory)), wakeLock_(std::move(wakeLock)) {}

VideoPlayerService::~VideoPlayerService() {
  life_->alive = false;
  if (controller_) {
    VideoPlayerController* player = controller_;
    controller_ = nullptr;
    player->dispose();  // synchronous for every player; the task is only a formality
    releaseVideoController(player);
  }
  if (wakeLock_) wakeLock_->setEnabled(false);
}

std::optional<VideoSource> VideoPlayerService::acceptedSource(const QString& address) {
  if (parseLocalResourcePath(address)) {
    const auto path = localResourcePath(address);
    if (!path) return std::nullopt;
    return VideoSource{VideoSource::Kind::File, *path};
  }
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
    return std::nullopt;
  return VideoSource{VideoSource::Kind::Network, url.toString(QUrl::FullyEncoded)};
}

QCoro::Task<void> VideoPlayerService::disposeCurrent(bool replacing) {
  VideoPlayerController* player = controller_;
  controller_ = nullptr;
  if (!player) co_return;
  QPointer<VideoPlayerController> guard(player);
  if (replacing) co_await player->disposeForReplacement();
  else co_await player->dispose();
  if (guard) releaseVideoController(guard);
}

void VideoPlayerService::prepare() {
  if (prepare_ && !isInitialized()) prepare_();
}

QCoro::Task<void> VideoPlayerService::stopForReplacement() { co_await disposeCurrent(true); }

QCoro::Task<void> VideoPlayerService::initialize(QString address) {
  const std::shared_ptr<Life> life = life_;
  const auto source = acceptedSource(address);
  // The player's engine goes on to the next one only when there is one to open.
  const bool replacing = source.has_value();
  co_await disposeCurrent(replacing);
  if (!life->alive) co_return;
  if (!source) {
    co_await dispose();
    throw StateError(openFailureText());
  }
  std::unique_ptr<VideoPlayerController> made = factory_(*source);
  VideoPlayerController* player = made.release();
  controller_ = player;
  QPointer<VideoPlayerController> guard(player);
  std::exception_ptr failure;
  try {
    co_await player->initialize();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!life->alive) co_return;
  // A later initialize() or dispose() took over meanwhile: this opening is void.
  if (controller_ != player || !guard) {
    if (failure) std::rethrow_exception(failure);
    throw StateError(openFailureText());
  }
  if (!failure && player->value().isInitialized) {
    if (wakeLock_) wakeLock_->setEnabled(true);
    co_return;
  }
  co_await dispose();
  if (failure) std::rethrow_exception(failure);
  throw StateError(openFailureText());
}

QCoro::Task<void> VideoPlayerService::play() {
  if (controller_) co_await controller_->play();
}

QCoro::Task<void> VideoPlayerService::pause() {
  if (controller_) co_await controller_->pause();
}

QCoro::Task<void> VideoPlayerService::seekTo(qint64 positionMs) {
  if (controller_) co_await controller_->seekTo(positionMs);
}

QCoro::Task<void> VideoPlayerService::setPlaybackSpeed(double speed) {
  if (controller_) co_await controller_->setPlaybackSpeed(speed);
}

QCoro::Task<void> VideoPlayerService::setVolume(double volume) {
  if (controller_) co_await controller_->setVolume(volume);
}

void VideoPlayerService::addListener(const VideoPlayerListener& listener) {
  if (controller_) controller_->addListener(listener);
}

void VideoPlayerService::removeListener(const VideoPlayerListener& listener) {
  if (controller_) controller_->removeListener(listener);
}

QCoro::Task<void> VideoPlayerService::dispose() {
  std::shared_ptr<ScreenWakeLock> wakeLock = wakeLock_;
  co_await disposeCurrent(false);
  if (wakeLock) wakeLock->setEnabled(false);
}

}  // namespace lk
