#include "core/utils/just_audio_playback_engine.h"

namespace lk {

JustAudioPlaybackEngine::JustAudioPlaybackEngine() = default;

JustAudioPlaybackEngine::JustAudioPlaybackEngine(std::unique_ptr<AudioPlayer> player) : player_(std::move(player)) {}

JustAudioPlaybackEngine::~JustAudioPlaybackEngine() = default;

AudioPlayer& JustAudioPlaybackEngine::player() {
  if (!player_) player_ = std::make_unique<AudioPlayer>();
  return *player_;
}

QCoro::Task<void> JustAudioPlaybackEngine::setUrl(QString url) { co_await player().setUrl(std::move(url)); }

QCoro::Task<void> JustAudioPlaybackEngine::setFilePath(QString path) {
  co_await player().setFilePath(std::move(path));
}

QCoro::Task<void> JustAudioPlaybackEngine::play() { co_await player().play(); }

QCoro::Task<void> JustAudioPlaybackEngine::stop() {
  // Nothing to stop before the first clip.
  if (player_) co_await player_->stop();
}

QCoro::Task<void> JustAudioPlaybackEngine::dispose() {
  if (player_) player_->dispose();
  co_return;
}

}  // namespace lk
