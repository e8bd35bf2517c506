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

// A source handed to the engine: `ready` says whether it loaded; `atStart`
// whether a play() may start it as it is (loaded and not yet started, or
// heard to its end, which the engine plays again from the start).
struct FreePracticeAudioPlayerImpl::Loaded {
  QString source;
  AsyncCompleter<bool> ready;
  bool atStart = true;
};

namespace {

// Loads a clip by its address: an app folder's file, or a web address.
QCoro::Task<void> loadPracticeClip(QPointer<AudioPlayer> player, QString source) {
  if (const auto local = localResourcePath(source)) {
    co_await player->setFilePath(*local);
  } else if (parseLocalResourcePath(source)) {
    // A local file outside the app's folders is never handed to the engine.
    throw AudioPlayerException(AudioPlayerException::Kind::InvalidSource, QStringLiteral("音频文件不可用"));
  } else {
    co_await player->setUrl(source);
  }
}

bool practiceLoadInterrupted(const AudioPlayerException& error) {
  return error.kind() == AudioPlayerException::Kind::Interrupted ||
         error.kind() == AudioPlayerException::Kind::Disposed;
}

}  // namespace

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

void FreePracticeAudioPlayerImpl::prepare(QString source) {
  if (disposed_ || !player_ || pending_ || source.isEmpty()) return;
  if (loaded_ && loaded_->source == source) {
    // Held at its end after it was heard: back to its start now, so that the
    // play() that follows only has to unpause it.
    if (loaded_->atStart && loaded_->ready.isCompleted() &&
        player_->processingState() == AudioPlayer::ProcessingState::Completed) {
      const auto rewind = [](QPointer<AudioPlayer> player) -> QCoro::Task<void> {
        try {
          if (player) co_await player->seek(0);
        } catch (...) {
          // play() starts it from its start all the same.
        }
      };
      rewind(player_.get());
    }
    return;
  }
  auto entry = std::make_shared<Loaded>();
  entry->source = source;
  loaded_ = entry;
  // Not awaited: the play() that follows waits for `ready`. Touches only the
  // entry after the load, since this player may be gone by then.
  const auto load = [](QPointer<AudioPlayer> player, std::shared_ptr<Loaded> loading) -> QCoro::Task<void> {
    bool ok = false;
    try {
      co_await loadPracticeClip(player, loading->source);
      ok = true;
    } catch (...) {
    }
    loading->ready.complete(ok);
  };
  load(player_.get(), entry);
}

QCoro::Task<bool> FreePracticeAudioPlayerImpl::play(QString source) {
  if (disposed_) co_return false;
  const int playId = ++playId_;
  settle(false);
  QPointer<AudioPlayer> player = player_.get();
  std::shared_ptr<Loaded> entry = loaded_;
  bool ready = false;
  if (player && entry && entry->source == source && entry->atStart) {
    ready = co_await entry->ready.future();
    if (disposed_ || !player || playId != playId_) co_return false;
    ready = ready && loaded_ == entry && entry->atStart;
  }
  if (!ready) {
    co_await halt();
    // A stop(), dispose() or newer play() while the engine stopped wins.
    if (disposed_ || playId != playId_) co_return false;
    if (!player_) std::rethrow_exception(engineError_);
    player = player_.get();
    entry = std::make_shared<Loaded>();
    entry->source = source;
    loaded_ = entry;
    try {
      co_await loadPracticeClip(player, source);
    } catch (const AudioPlayerException& error) {
      if (loaded_ == entry) loaded_.reset();
      // A newer play, a stop or dispose replaced this load: not heard, no error.
      if (practiceLoadInterrupted(error)) co_return false;
      throw;
    } catch (...) {
      if (loaded_ == entry) loaded_.reset();
      throw;
    }
    entry->ready.complete(true);
    if (!player || disposed_ || playId != playId_) co_return false;
  }
  entry->atStart = false;

  auto pending = std::make_shared<Pending>();
  pending_ = pending;
  const std::weak_ptr<Pending> weak = pending;
  const std::weak_ptr<Loaded> heardEntry = entry;
  pending->subscription.push_back(
      QObject::connect(player.data(), &AudioPlayer::completed, player.data(), [this, weak, heardEntry] {
        // Held at its end: the next play of it starts it again from its start.
        if (auto e = heardEntry.lock()) e->atStart = true;
        auto p = weak.lock();
        if (!p || pending_ != p) return;
        heardEndAt_ = player_ ? player_->heardEndAt() : std::nullopt;
        settle(true);
      }));
  pending->subscription.push_back(
      QObject::connect(player.data(), &AudioPlayer::errorOccurred, player.data(), [this, weak](const QString& message) {
        loaded_.reset();
        fail(weak.lock(), std::make_exception_ptr(AudioPlayerException(AudioPlayerException::Kind::Engine, message)));
      }));
  // A pause while the clip loaded holds it: it starts with resume().
  if (pausedPlayId_ != playId) startPlayback(pending);
  const bool heard = co_await pending->outcome.future();
  co_return heard;
}

QCoro::Task<void> FreePracticeAudioPlayerImpl::stop() {
  if (disposed_) co_return;
  ++playId_;  // a play() still on its way to the engine ends unheard too
  co_await halt();
}

QCoro::Task<void> FreePracticeAudioPlayerImpl::halt() {
  settle(false);
  loaded_.reset();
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
  ++playId_;
  settle(false);
  loaded_.reset();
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
