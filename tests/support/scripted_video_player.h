#pragma once
// The video service's platform players, scripted, for tests of the controllers
// above VideoPlayerService (the libmpv player is tested on real clips). Every
// player records what it was asked in the shared log; openings finish at once
// unless held, when the test finishes each one.
#include "features/video_player/data/services/video_player_service.h"
#include "platform/storage/async_completer.h"

#include <QPointer>
#include <QSet>
#include <QStringList>

#include <memory>
#include <vector>

namespace lk::test {

class ScriptedVideoPlayer;

struct ScriptedVideoPlayers {
  bool holdOpens = false;       // openings wait for open() / failOpen()
  QSet<QString> failing;        // addresses that do not open
  qint64 durationMs = 60000;    // of every source
  bool playIgnored = false;     // play() is logged but starts nothing
  QStringList log;              // "open <address>", "play", "pause", "seek <ms>", "speed <x>", "volume <x>", "dispose"
  std::vector<QPointer<ScriptedVideoPlayer>> made;

  VideoPlayerService::PlayerFactory factory();
  ScriptedVideoPlayer* last() const { return made.empty() ? nullptr : made.back().data(); }
};

class ScriptedVideoPlayer : public VideoPlayerController {
 public:
  ScriptedVideoPlayer(VideoSource source, ScriptedVideoPlayers* owner)
      : VideoPlayerController(std::move(source)), owner_(owner) {}

  QCoro::Task<void> initialize() override {
    owner_->log << QStringLiteral("open ") + source().location;
    if (owner_->holdOpens) {
      const AsyncCompleter<bool> opened = opened_;
      const bool ok = co_await opened.future();
      if (!ok || disposed_) co_return;
    }
    VideoPlayerValue next = value();
    if (owner_->failing.contains(source().location)) {
      next.errorDescription = QStringLiteral("cannot open");
    } else {
      next.isInitialized = true;
      next.durationMs = owner_->durationMs;
      next.size = QSize(320, 180);
    }
    setValue(next);
  }
  QCoro::Task<void> play() override {
    owner_->log << QStringLiteral("play");
    VideoPlayerValue next = value();
    // As the engine does: a source resting at its end plays again from its start.
    if (next.durationMs > 0 && next.positionMs >= next.durationMs) next.positionMs = 0;
    next.isPlaying = next.isInitialized && !owner_->playIgnored;
    setValue(next);
    co_return;
  }
  QCoro::Task<void> pause() override {
    owner_->log << QStringLiteral("pause");
    VideoPlayerValue next = value();
    next.isPlaying = false;
    setValue(next);
    co_return;
  }
  QCoro::Task<void> seekTo(qint64 positionMs) override {
    owner_->log << QStringLiteral("seek %1").arg(positionMs);
    VideoPlayerValue next = value();
    next.positionMs = positionMs;
    setValue(next);
    co_return;
  }
  QCoro::Task<void> setPlaybackSpeed(double speed) override {
    owner_->log << QStringLiteral("speed %1").arg(speed);
    VideoPlayerValue next = value();
    next.playbackSpeed = speed;
    setValue(next);
    co_return;
  }
  QCoro::Task<void> setVolume(double volume) override {
    owner_->log << QStringLiteral("volume %1").arg(volume);
    co_return;
  }
  QCoro::Task<void> dispose() override {
    if (disposed_) co_return;
    disposed_ = true;
    owner_->log << QStringLiteral("dispose");
    opened_.complete(false);
    VideoPlayerValue next = value();
    next.isInitialized = false;
    next.isPlaying = false;
    setValue(next);
  }

  // A held opening finishes.
  void open() { opened_.complete(true); }
  // The source played to its end.
  void reachEnd() {
    VideoPlayerValue next = value();
    next.positionMs = next.durationMs;
    next.isPlaying = false;
    setValue(next);
  }
  // Any change the platform might report (an error, a position).
  void report(const VideoPlayerValue& next) { setValue(next); }

 private:
  ScriptedVideoPlayers* owner_;
  AsyncCompleter<bool> opened_;
  bool disposed_ = false;
};

inline VideoPlayerService::PlayerFactory ScriptedVideoPlayers::factory() {
  return [this](const VideoSource& source) {
    auto player = std::make_unique<ScriptedVideoPlayer>(source, this);
    made.emplace_back(player.get());
    return player;
  };
}

// A wake lock that only remembers.
class TestWakeLock : public ScreenWakeLock {
 public:
  void setEnabled(bool enabled) override { enabled_ = enabled; }
  bool isEnabled() const override { return enabled_; }

 private:
  bool enabled_ = false;
};

}  // namespace lk::test
