#include "platform/media/video_player_controller.h"

#include <QPointer>

#include <algorithm>

namespace lk {

void VideoPlayerController::addListener(const VideoPlayerListener& listener) {
  if (listener && !hasListener(listener)) listeners_.push_back(listener);
}

void VideoPlayerController::removeListener(const VideoPlayerListener& listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

bool VideoPlayerController::hasListener(const VideoPlayerListener& listener) const {
  return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

void VideoPlayerController::setValue(const VideoPlayerValue& value) {
  if (value == value_) return;
  value_ = value;
  Q_EMIT valueChanged();
  // A listener may remove others or destroy nothing: call those still registered.
  QPointer<VideoPlayerController> self(this);
  const auto listeners = listeners_;
  for (const auto& listener : listeners) {
    if (!self) return;
    if (hasListener(listener)) (*listener)();
  }
}

}  // namespace lk
