#pragma once
// Portable listening plays through the app's one audio engine (so it goes on
// in the background and answers the engine's transport requests) instead of
// a player of its own. The service borrows the engine as its control delegate
// from claim() to dispose(), plays one cue or silent gap at a time, and turns
// the engine's play, pause and stop requests into control actions.
//
// Gaps are real silence played by the engine, never timers: the engine stays
// playing across a gap, and pausing the engine pauses the gap. The silence is
// a WAV file built in memory and read by the engine by byte ranges.
//
// Every cue, gap, stop and dispose raises a generation; the pending cue or gap
// ends with false when a newer one supersedes it, and player states of an
// older generation are ignored.
//
// Timing: a gap right after a cue heard to its end runs from when that cue
// stopped sounding by the engine's clock, and its silence starts as far in as
// the load and the engine's measured start latency took, so it ends when due. A cue played again right after it was heard (a word said twice)
// starts the clip the engine still holds from its start instead of loading it
// again.
#include "features/media_player/data/services/audio_player_handler.h"
#include "features/word_detail/domain/entities/word_detail.h"
#include "platform/media/stream_audio_source.h"
#include "platform/storage/async_completer.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <memory>
#include <optional>

namespace lk {

enum class PortableListeningAudioCue { word, sentence };
QString portableListeningCueName(PortableListeningAudioCue cue);

enum class PortableListeningControlAction { play, pause, stop, previous, next };

// Silence of a given length as an 8 kHz, mono, unsigned 8-bit WAV file. It
// holds only the duration, so it is immutable and the engine's threads may
// read it concurrently; the bytes are built for every request.
class SilentWavAudioSource : public StreamAudioSource {
 public:
  explicit SilentWavAudioSource(std::chrono::microseconds duration) : duration_(duration) {}

  static QByteArray buildWav(std::chrono::microseconds duration);
  StreamAudioSourceResponse request(std::optional<qint64> start, std::optional<qint64> end) const override;
  std::chrono::microseconds duration() const { return duration_; }

 private:
  std::chrono::microseconds duration_;
};

// The engine's media item for a cue of a word.
MediaItem portableListeningMediaItem(const WordDetail& detail, PortableListeningAudioCue cue);

class PortableListeningPlaybackService : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual QCoro::Task<> claim() = 0;
  // True: played to its end. False: not played (unclaimed, disposed, empty
  // address) or superseded. Throws when the source fails to load or play.
  virtual QCoro::Task<bool> playCue(QString url, PortableListeningAudioCue cue, WordDetail detail) = 0;
  virtual QCoro::Task<bool> playInterval(std::chrono::microseconds duration) = 0;
  virtual QCoro::Task<> pause() = 0;
  virtual QCoro::Task<> resume() = 0;
  virtual QCoro::Task<> stop() = 0;
  virtual QCoro::Task<> dispose() = 0;

 Q_SIGNALS:
  // Broadcast: an action nobody listens to is lost.
  void controlAction(lk::PortableListeningControlAction action);
};

class PortableListeningPlaybackServiceImpl : public PortableListeningPlaybackService,
                                             public AudioPlayerControlDelegate {
  Q_OBJECT

 public:
  explicit PortableListeningPlaybackServiceImpl(AudioPlayerHandler& engine, QObject* parent = nullptr);
  ~PortableListeningPlaybackServiceImpl() override;

  QCoro::Task<> claim() override;
  QCoro::Task<bool> playCue(QString url, PortableListeningAudioCue cue, WordDetail detail) override;
  QCoro::Task<bool> playInterval(std::chrono::microseconds duration) override;
  QCoro::Task<> pause() override;
  QCoro::Task<> resume() override;
  QCoro::Task<> stop() override;
  QCoro::Task<> dispose() override;

  QCoro::Task<> onPlayRequested() override;
  QCoro::Task<> onPauseRequested() override;
  QCoro::Task<> onStopRequested() override;

  bool isClaimed() const { return claimed_; }
  bool isDisposed() const { return disposed_; }

 private:
  bool superseded(int generation) const { return disposed_ || !claimed_ || generation_ != generation; }
  // Whether the engine still holds `url`'s clip, loaded by a cue as `item`, at its end.
  bool holdsHeardCue(const QString& url, const MediaItem& item) const;
  QCoro::Task<bool> playPrepared(int generation, bool cue);
  // Ends the pending cue or gap (once) with a value or an error.
  void settle(std::optional<bool> value, std::exception_ptr error = nullptr);
  void raiseAction(PortableListeningControlAction action);

  QPointer<AudioPlayerHandler> engine_;
  std::optional<AsyncCompleter<bool>> pending_;
  QMetaObject::Connection stateSubscription_;
  QMetaObject::Connection errorSubscription_;
  int generation_ = 0;
  // The generation a pause was asked for: a pause that lands while its cue or gap is still
  // being loaded must keep it from starting (resume starts it).
  int pausedGeneration_ = -1;
  // The cue clip the engine holds (loaded by the last cue), if any.
  QString heldCueUrl_;
  // The last cue heard to its end: its generation and when it stopped sounding.
  std::optional<std::pair<int, qint64>> heardCue_;
  bool claimed_ = false;
  bool disposed_ = false;
};

}  // namespace lk
