#include "platform/media/media_session_handler.h"

namespace lk {

QMetaObject::Connection MediaSessionHandler::subscribePlaybackState(
    QObject* context, std::function<void(const PlaybackState&)> listener) {
  listener(playbackState_);
  return connect(this, &MediaSessionHandler::playbackStateChanged, context, std::move(listener));
}

QMetaObject::Connection MediaSessionHandler::subscribeMediaItem(
    QObject* context, std::function<void(const std::optional<MediaItem>&)> listener) {
  listener(mediaItem_);
  return connect(this, &MediaSessionHandler::mediaItemChanged, context, std::move(listener));
}

QCoro::Task<> MediaSessionHandler::play() { co_return; }

QCoro::Task<> MediaSessionHandler::pause() { co_return; }

QCoro::Task<> MediaSessionHandler::stop() {
  PlaybackState idle = playbackState_;
  idle.processingState = AudioProcessingState::idle;
  publishPlaybackState(std::move(idle));
  co_return;
}

void MediaSessionHandler::publishPlaybackState(PlaybackState state) {
  if (state == playbackState_) return;
  playbackState_ = std::move(state);
  Q_EMIT playbackStateChanged(playbackState_);
}

void MediaSessionHandler::publishMediaItem(std::optional<MediaItem> item) {
  if (item == mediaItem_) return;
  mediaItem_ = std::move(item);
  Q_EMIT mediaItemChanged(mediaItem_);
}

}  // namespace lk
