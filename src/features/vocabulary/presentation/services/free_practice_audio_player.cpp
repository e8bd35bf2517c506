#include "features/vocabulary/presentation/services/free_practice_audio_player.h"

#include "core/utils/local_resource_path.h"
#include "platform/media/audio_player.h"
#include "platform/storage/async_completer.h"

#include <QPointer>

namespace lk {

struct FreePracticeAudioPlayerImpl::Pending {
  AsyncCompleter<bool> outcome;
  std::vector<QMetaObject::Connection> subscription;
  void unsubscribe() {
    for (const auto& c : subscription) QObject::disconnect(c);
    subscription.clear();
  }
};

FreePracticeAudioPlayerImpl::FreePracticeAudioPlayerImpl() {
  try {
    player_ = std::make_unique<AudioPlayer>();
  } catch (...) {
    engineError_ = std::current_exception();
  }
}

FreePracticeAudioPlayerImpl::~FreePracticeAudioPlayerImpl() { settle(false); }

void FreePracticeAudioPlayerImpl::settle(bool heard) {
  if (auto pending = std::exchange(pending_, nullptr)) {
    pending->unsubscribe();
    pending->outcome.complete(heard);
  }
}

void FreePracticeAudioPlayerImpl::fail(const std::shared_ptr<Pending>& pending, std::exception_ptr error) {
  if (!pending || pending_ != pending) return;
  pending_.reset();
  pending->unsubscribe();
  pending->outcome.fail(std::move(error));
}

void FreePracticeAudioPlayerImpl::startPlayback(const std::shared_ptr<Pending>& pending) {
  // Not awaited by play(): a failure to start settles the pending play.
  const auto start = [](QPointer<AudioPlayer> player, std::weak_ptr<Pending> weak,
                        FreePracticeAudioPlayerImpl* self) -> QCoro::Task<void> {
    try {
      if (player) co_await player->play();
    } catch (...) {
      const auto error = std::current_exception();
      if (auto p = weak.lock(); p && player) self->fail(p, error);
    }
  };
  start(player_.get(), pending, this);
}

QCoro::Task<bool> FreePracticeAudioPlayerImpl::play(QString source) {
  if (disposed_) co_return false;
  const int playId = ++playId_;
  co_await stop();
  if (disposed_) co_return false;
  if (!player_) std::rethrow_exception(engineError_);
  QPointer<AudioPlayer> player = player_.get();
  try {
    if (const auto local = localResourcePath(source)) {
      co_await player->setFilePath(*local);
    } else if (parseLocalResourcePath(source)) {
      // A local file outside the app's folders is never handed to the engine.
      throw AudioPlayerException(AudioPlayerException::Kind::InvalidSource, QStringLiteral("音频文件不可用"));
    } else {
      co_await player->setUrl(source);
    }
  } catch (const AudioPlayerException& error) {
    // A newer play, a stop or dispose replaced this load: not heard, no error.
    if (error.kind() == AudioPlayerException::Kind::Interrupted || error.kind() == AudioPlayerException::Kind::Disposed)
      co_return false;
    throw;
  }
  if (!player || disposed_) co_return false;

  auto pending = std::make_shared<Pending>();
  pending_ = pending;
  const std::weak_ptr<Pending> weak = pending;
  pending->subscription.push_back(QObject::connect(player.data(), &AudioPlayer::completed, player.data(), [this, weak] {
    if (auto p = weak.lock(); p && pending_ == p) settle(true);
  }));
  pending->subscription.push_back(
      QObject::connect(player.data(), &AudioPlayer::errorOccurred, player.data(), [this, weak](const QString& message) {
        fail(weak.lock(), std::make_exception_ptr(AudioPlayerException(AudioPlayerException::Kind::Engine, message)));
      }));
  // A pause while the clip loaded holds it: it starts with resume().
  if (pausedPlayId_ != playId) startPlayback(pending);
  const bool heard = co_await pending->outcome.future();
  co_return heard;
}

QCoro::Task<void> FreePracticeAudioPlayerImpl::stop() {
  if (disposed_) co_return;
  settle(false);
  if (!player_) co_return;
  QPointer<AudioPlayer> player = player_.get();
  co_await player->stop();
}

QCoro::Task<void> FreePracticeAudioPlayerImpl::pause() {
  if (disposed_ || !player_) co_return;
  pausedPlayId_ = playId_;
  QPointer<AudioPlayer> player = player_.get();
  co_await player->pause();
}

void FreePracticeAudioPlayerImpl::resume() {
  pausedPlayId_ = -1;
  if (disposed_ || !pending_ || !player_) return;
  startPlayback(pending_);
}

QCoro::Task<void> FreePracticeAudioPlayerImpl::dispose() {
  if (disposed_) co_return;
  settle(false);
  disposed_ = true;
  if (!player_) co_return;
  QPointer<AudioPlayer> player = player_.get();
  try {
    co_await player->stop();
  } catch (...) {
  }
  if (player_) player_->dispose();
}

QCoro::Task<void> disposeFreePracticePlayer(std::shared_ptr<FreePracticeAudioPlayer> player) {
  try {
    co_await player->dispose();
  } catch (...) {
  }
}

}  // namespace lk
