#pragma once
// Plays one pronunciation clip at a time for a practice controller and tells
// whether it was heard to its end. Each controller owns one (over its own
// engine instance) and disposes of it when it closes.
//
// Addresses: http(s) addresses stream; a local path or "file:" URI plays only
// inside the app's folders (localResourcePath); anything else fails without
// being opened.
#include <QCoroTask>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace lk {

class AudioPlayer;

class FreePracticeAudioPlayer {
 public:
  virtual ~FreePracticeAudioPlayer() = default;
  // True when the clip played to its end; false when stop() or dispose()
  // ended it first (or at once after dispose). Fails when the clip cannot be
  // loaded or played.
  virtual QCoro::Task<bool> play(QString source) = 0;
  virtual QCoro::Task<void> stop() = 0;
  // The pending play stays pending while paused, also when the pause comes
  // while its clip still loads (it then starts only with resume()).
  virtual QCoro::Task<void> pause() = 0;
  virtual void resume() = 0;
  virtual QCoro::Task<void> dispose() = 0;
  // Gets `source` ready to start while nothing plays (the next clip, during a
  // gap), so that the play() of it that follows starts at once instead of
  // loading first. Never starts it; a play of another source, stop() and
  // dispose() drop it. A failure is not reported here: that play() loads
  // again and reports it.
  virtual void prepare(QString source) { (void)source; }
  // When the last clip heard to its end stopped sounding, by the engine's own
  // clock (its positions as it plays), on Clock::shared(); unknown until one
  // was. The end event comes a little after that, so a gap that follows is
  // timed from here.
  virtual std::optional<qint64> heardEndAt() const { return std::nullopt; }
};

// Disposes of a controller's player when the controller goes; started, not
// awaited, by the controller's destructor or close, so a failure is ignored.
QCoro::Task<void> disposeFreePracticePlayer(std::shared_ptr<FreePracticeAudioPlayer> player);

class FreePracticeAudioPlayerImpl : public FreePracticeAudioPlayer {
 public:
  // Creates its engine instance; without libmpv every play fails.
  FreePracticeAudioPlayerImpl();
  ~FreePracticeAudioPlayerImpl() override;

  QCoro::Task<bool> play(QString source) override;
  QCoro::Task<void> stop() override;
  QCoro::Task<void> pause() override;
  void resume() override;
  QCoro::Task<void> dispose() override;
  void prepare(QString source) override;
  std::optional<qint64> heardEndAt() const override { return heardEndAt_; }

  bool isDisposed() const { return disposed_; }
  // The engine instance, for observers of its position and playing flag.
  const AudioPlayer* engine() const { return player_.get(); }

 private:
  struct Pending;
  struct Loaded;
  void settle(bool heard);
  void fail(const std::shared_ptr<Pending>& pending, std::exception_ptr error);
  void startPlayback(const std::shared_ptr<Pending>& pending);
  // Ends the pending play unheard and stops the engine.
  QCoro::Task<void> halt();

  std::unique_ptr<AudioPlayer> player_;
  std::exception_ptr engineError_;
  std::shared_ptr<Pending> pending_;
  std::shared_ptr<Loaded> loaded_;  // the source the engine holds (or loads), if known
  std::optional<qint64> heardEndAt_;
  int playId_ = 0;         // raised by every play(), stop() and dispose()
  int pausedPlayId_ = -1;  // the play a pause holds, until resume()
  bool disposed_ = false;
};

}  // namespace lk
