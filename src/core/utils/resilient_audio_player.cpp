#include "core/utils/resilient_audio_player.h"

#include "core/utils/just_audio_playback_engine.h"
#include "core/utils/local_resource_path.h"

#include <QPointer>

namespace lk {

ResilientAudioPlayer::ResilientAudioPlayer(std::shared_ptr<AudioPlaybackEngine> engine,
                                           MislabeledAudioFallbackFileCache* fallbackCache, QObject* parent)
    : QObject(parent),
      engine_(engine ? std::move(engine) : std::make_shared<JustAudioPlaybackEngine>()),
      fallbackCache_(fallbackCache ? fallbackCache : &MislabeledAudioFallbackFileCache::instance()) {}

ResilientAudioPlayer::~ResilientAudioPlayer() = default;

// Every wait is followed by a check that this request is still the newest
// (and that the player still exists); an overtaken request ends quietly.
QCoro::Task<void> ResilientAudioPlayer::play(QString source) {
  const QString text = source.trimmed();
  if (text.isEmpty()) co_return;
  const int generation = ++requestCounter_;
  QPointer<ResilientAudioPlayer> self(this);
  const std::shared_ptr<AudioPlaybackEngine> engine = engine_;
  MislabeledAudioFallbackFileCache* const cache = fallbackCache_;
  const auto current = [&self, generation] { return self && self->isCurrent(generation); };

  std::exception_ptr failure;
  try {
    co_await engine->stop();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!current()) co_return;
  if (failure) std::rethrow_exception(failure);

  if (const std::optional<QString> path = localResourcePath(text)) {
    try {
      co_await playFile(self, engine, *path, generation);
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure && current()) std::rethrow_exception(failure);
    co_return;
  }

  if (MislabeledAudioFallbackFileCache::shouldPreferLocalFile(text)) {
    bool played = false;
    try {
      const QString copy = co_await cache->resolve(text);
      co_await playFile(self, engine, copy, generation);
      played = true;
    } catch (...) {
    }
    if (played || !current()) co_return;
    co_await stopQuietly(engine);
  }

  if (!current()) co_return;
  std::exception_ptr urlFailure;
  try {
    co_await engine->setUrl(text);
    if (current()) co_await engine->play();
    co_return;
  } catch (...) {
    urlFailure = std::current_exception();
  }
  if (!current()) co_return;
  co_await stopQuietly(engine);
  if (!current()) co_return;
  bool fallbackFailed = false;
  try {
    const QString copy = co_await cache->resolve(text);
    co_await playFile(self, engine, copy, generation);
  } catch (...) {
    fallbackFailed = true;
  }
  // The address's own error says more than the download's.
  if (fallbackFailed && current()) std::rethrow_exception(urlFailure);
}

QCoro::Task<void> ResilientAudioPlayer::playFile(QPointer<ResilientAudioPlayer> self,
                                                 std::shared_ptr<AudioPlaybackEngine> engine, QString path,
                                                 int generation) {
  if (!self || !self->isCurrent(generation)) co_return;
  co_await engine->setFilePath(path);
  if (!self || !self->isCurrent(generation)) co_return;
  co_await engine->play();
}

QCoro::Task<void> ResilientAudioPlayer::stopQuietly(std::shared_ptr<AudioPlaybackEngine> engine) {
  try {
    co_await engine->stop();
  } catch (...) {
  }
}

QCoro::Task<void> ResilientAudioPlayer::stop() {
  ++requestCounter_;
  const std::shared_ptr<AudioPlaybackEngine> engine = engine_;
  co_await engine->stop();
}

QCoro::Task<void> ResilientAudioPlayer::dispose() {
  ++requestCounter_;
  const std::shared_ptr<AudioPlaybackEngine> engine = engine_;
  co_await engine->dispose();
}

}  // namespace lk
