#include "features/word_detail/presentation/word_detail_audio_player.h"

namespace lk {

WordDetailAudioPlayerImpl::WordDetailAudioPlayerImpl(std::shared_ptr<ResilientAudioPlayer> player)
    : player_(player ? std::move(player) : std::make_shared<ResilientAudioPlayer>()) {}

// The player is held by the running operation too, so a sheet that goes away
// mid-play leaves nothing dangling.
QCoro::Task<void> WordDetailAudioPlayerImpl::play(QString url) {
  const auto player = player_;
  co_await player->play(std::move(url));
}

QCoro::Task<void> WordDetailAudioPlayerImpl::stop() {
  const auto player = player_;
  co_await player->stop();
}

QCoro::Task<void> WordDetailAudioPlayerImpl::dispose() {
  const auto player = player_;
  co_await player->dispose();
}

}  // namespace lk
