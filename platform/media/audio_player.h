#pragma once
// An audio player over one mpv instance: URL and file sources, play, pause,
// stop, seek, speed, position and duration, completion and error events.
// Every operation is a QCoro task; the player may be destroyed while one is
// awaited (the task then fails with AudioPlayerException, kind Disposed).
//
// Sources: URLs must be http or https; files must be absolute local paths (they
// are handed to the engine as file URLs, so no text can be taken for a
// protocol or an option). A file is opened as one audio stream of a known
// format: playlists and other files that name further sources are refused
// (LoadFailed), and nothing they name is opened. A source is loaded paused at its start; play()
// starts it. When the end is reached the state becomes Completed and
// completed() is emitted once, at the first of: the engine's clock of what is
// heard reaching the end (the engine is held there), the engine's own pause
// at the end after the output drained (which it notices tens of ms late), or,
// on an output that never reports its drain and without that clock, once the
// part the output held when the engine reached the end (end of file, the
// position at the duration) has had the time to play. Never, though, before
// the time spent playing since the source was last put at a position (load,
// seek, a restart from its end) could have sounded the rest of it. The source stays loaded, and
// play() after that starts it again from its start. Without any sound device
// sources play silently on the engine's clock. While playback waits for data
// from the network the state is Buffering, and Ready again once it goes on.
#include "platform/media/mpv_controller.h"
#include "platform/media/stream_audio_source.h"
#include "platform/time/clock.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace lk {

class AudioPlayerException : public std::runtime_error {
 public:
  enum class Kind {
    InvalidSource,  // not an http(s) URL / not an absolute local path
    LoadFailed,     // the engine could not open or decode the source
    Interrupted,    // a newer load, stop() or dispose() replaced this load
    Disposed,       // the player was disposed or destroyed
    Engine,         // any other engine error
  };
  AudioPlayerException(Kind kind, const QString& message)
      : std::runtime_error(message.toStdString()), kind_(kind) {}
  Kind kind() const { return kind_; }
  QString message() const { return QString::fromUtf8(what()); }

 private:
  Kind kind_;
};

class AudioLoad;

class AudioPlayer : public QObject {
  Q_OBJECT

 public:
  enum class ProcessingState { Idle, Loading, Buffering, Ready, Completed };
  Q_ENUM(ProcessingState)

  // Creates the engine at once: throws MediaEngineError when libmpv is missing.
  explicit AudioPlayer(QObject* parent = nullptr);
  ~AudioPlayer() override;

  // Load a source (replacing the current one). Complete when it is ready to
  // play; throw AudioPlayerException otherwise.
  QCoro::Task<void> setUrl(QString url);
  QCoro::Task<void> setFilePath(QString path);
  // A source the app makes itself, read by byte ranges (kept while loaded).
  QCoro::Task<void> setSource(std::shared_ptr<const StreamAudioSource> source);

  // Starts or resumes playback; completes once the engine was told to.
  QCoro::Task<void> play();
  QCoro::Task<void> pause();
  // Stops and unloads the source; a load in progress fails as Interrupted.
  QCoro::Task<void> stop();
  QCoro::Task<void> seek(qint64 positionMs);
  QCoro::Task<void> setSpeed(double speed);
  // Releases the engine; every later operation throws Disposed.
  void dispose();

  ProcessingState processingState() const { return state_; }
  bool playing() const { return playing_; }
  qint64 position() const { return positionMs_; }
  std::optional<qint64> duration() const { return durationMs_; }
  double speed() const { return speed_; }
  bool isDisposed() const { return controller_ == nullptr; }
  // When the last source that completed stopped sounding, by the engine's own
  // clock (its positions as it played), on Clock::shared(); unknown until one
  // did. A gap that follows a source is timed from here.
  std::optional<qint64> heardEndAt() const { return heardEndAt_; }
  // How long this engine takes from play() to sound coming out (the median of
  // its last starts from a known position); unknown until it was measured.
  std::optional<qint64> startLatencyMs() const;

 Q_SIGNALS:
  void processingStateChanged(lk::AudioPlayer::ProcessingState state);
  void playingChanged(bool playing);
  void positionChanged(qint64 positionMs);
  void durationChanged(qint64 durationMs);
  void speedChanged(double speed);
  // The source played to its end.
  void completed();
  // Playback of a loaded source failed (load failures are reported by the load).
  void errorOccurred(const QString& message);

 private:
  QCoro::Task<void> load(QString engineUrl, QVariantMap options);
  MpvController& engine();
  void setState(ProcessingState state);
  void setPlaying(bool playing);
  void onPropertyChanged(const QString& name, const QVariant& value);
  void onFileLoaded();
  bool endCounts() const;
  void endSeen();
  void armPlayout();
  void holdPlayout();
  void resetEnd();
  void playoutEnded();
  void complete();
  void noteHeardEnd();
  void readSoundClock();
  void pollSoundClock();
  void armHeardEnd();
  // {Clock::shared() time, position ms} of what is heard, when known.
  std::optional<std::pair<qint64, qint64>> soundReading() const;
  void soundFrom(qint64 positionMs);
  void foldPlayedSpan();
  std::optional<qint64> earliestEndAt() const;
  // Arms the play-out for when the rest can have sounded, if that is still ahead.
  bool waitUntilSounded();
  bool engineStillPaused() const;
  void onEndFile(qint64 entryId, MpvController::EndFileReason reason, int error);
  void interruptLoad(AudioPlayerException::Kind kind, const QString& message);

  std::unique_ptr<MpvController> controller_;
  std::shared_ptr<AudioLoad> load_;  // the load being awaited, if any
  qint64 currentEntry_ = -1;         // the engine's entry of the current source
  qint64 startedEntry_ = -1;         // the entry the engine started last
  ProcessingState state_ = ProcessingState::Idle;
  bool playing_ = false;
  qint64 positionMs_ = 0;
  std::optional<qint64> durationMs_;
  double speed_ = 1.0;
  // The end of a source: the engine reports that it decoded all of it; what
  // the output still holds plays out over playoutLeftMs_ (from the last
  // position heard before the end), then the source completes unless the
  // engine's own pause at the end came first.
  static constexpr qint64 kPlayoutMarginMs = 250;
  bool endSeen_ = false;
  qint64 heardMs_ = 0;
  qint64 playoutLeftMs_ = 0;
  std::unique_ptr<Timer> playoutTimer_;  // on Clock::shared()
  qint64 playoutArmedAt_ = 0;
  bool leavingEnd_ = false;                                // restarted from the end; the old end's reports are stale
  std::shared_ptr<const StreamAudioSource> streamSource_;  // the last app-made source loaded
  // The engine's last reading of what is heard inside the playing source
  // ("audio-pts": what the output plays now, its own delay included):
  // {Clock::shared() time, position ms}. Positions are not that clock: the
  // engine decodes a short clip at once and its position jumps to the end.
  std::optional<std::pair<qint64, qint64>> lastReading_;
  std::optional<qint64> heardEndAt_;
  // That clock is read only while the engine is still decoding (a few ms for
  // a short clip, if at all): polled right after play() until one reading came.
  std::unique_ptr<QTimer> soundClockPoll_;
  int soundClockPollsLeft_ = 0;
  // Where the next play() starts when known (load, seek, a restart from the
  // end), and when the current start was asked for: its start latency is
  // measured from them.
  std::optional<qint64> startFromMs_;
  std::optional<std::pair<qint64, qint64>> startAsked_;  // {Clock::shared() time, position ms}
  std::optional<qint64> restartedAt_;                    // when the engine restarted playback after it
  std::vector<qint64> startLatencies_;                   // the last few, oldest first
  std::vector<qint64> restartToSound_;                   // from the restart report to sound, the last few
  // The most of the source that can have sounded since it was put at
  // soundFromMs_: the time spent playing, at its speed. The engine's clock of
  // what is heard can run ahead of the sound (an output that takes data
  // faster than it plays and does not count it as delay), and a late event
  // makes any estimate from it wrong; wall time playing is a bound that a
  // busy machine only makes later.
  qint64 soundFromMs_ = 0;
  qint64 playedSpanMs_ = 0;             // of the source, over play spans that ended
  std::optional<qint64> playingSince_;  // Clock::shared() time of the current span
};

// One load awaiting its outcome (internal).
class AudioLoad : public QObject {
  Q_OBJECT

 public:
  qint64 entryId = -1;
  bool done = false;
  std::optional<AudioPlayerException> failure;

  void finish(std::optional<AudioPlayerException> error) {
    if (done) return;
    done = true;
    failure = std::move(error);
    Q_EMIT finished();
  }

 Q_SIGNALS:
  void finished();
};

}  // namespace lk
