#pragma once
// A practice player whose clips play until the test ends them: stop() and
// dispose() answer the pending play with false, pause() keeps it pending.
#include "features/vocabulary/presentation/services/free_practice_audio_player.h"
#include "platform/storage/async_completer.h"

#include <QStringList>

#include <optional>
#include <stdexcept>

namespace lk::test {

class FakePracticePlayer : public FreePracticeAudioPlayer {
 public:
  QCoro::Task<bool> play(QString source) override {
    settle(false);
    plays << source;
    paused = false;
    pending = AsyncCompleter<bool>();
    const bool heard = co_await pending->future();
    co_return heard;
  }
  QCoro::Task<void> stop() override {
    ++stops;
    paused = false;
    settle(false);
    co_return;
  }
  QCoro::Task<void> pause() override {
    ++pauses;
    paused = true;
    co_return;
  }
  void resume() override {
    ++resumes;
    paused = false;
  }
  QCoro::Task<void> dispose() override {
    disposed = true;
    settle(false);
    co_return;
  }
  void prepare(QString source) override { prepared << source; }
  std::optional<qint64> heardEndAt() const override { return heardEnd; }
  void settle(bool heard) {
    if (pending) std::exchange(pending, std::nullopt)->complete(heard);
  }
  void failPlay() {
    if (pending) std::exchange(pending, std::nullopt)->fail(std::make_exception_ptr(std::runtime_error("engine")));
  }
  bool playing() const { return pending.has_value() && !paused; }

  QStringList plays;
  QStringList prepared;
  std::optional<qint64> heardEnd;  // what the engine's clock says of the last clip's end
  int stops = 0;
  int pauses = 0;
  int resumes = 0;
  bool paused = false;
  bool disposed = false;
  std::optional<AsyncCompleter<bool>> pending;
};

}  // namespace lk::test
