#pragma once
// The narration of one reader page, with its own audio player: the page's
// chapters one after another (then the page is done), or one tap-area clip.
// It publishes the position on the book's narration timeline for the
// subtitle panel.
//
// Where a chapter plays: a chapter's times are on the book's timeline, not
// positions inside its clip. A chapter that names a clip of its own (an
// address neither the page, the book nor another chapter of the page names)
// plays that clip whole from 0, the timeline shifted by start, whatever its
// times. In a file it shares, a (start, end) that lies inside the file (start
// before the file's end, end at most 10 s beyond it) is played by seeking to
// start and stopping at end; otherwise the whole file plays, shifted by start.
// After the page's last chapter the next start reads the page from its first.
//
// Every start, clip start, stop and close takes a new generation; a step that
// finds the generation moved on after a wait gives up silently, and positions
// and completions count only for the generation whose playback runs.
#include "features/reading/domain/entities/book_detail.h"
#include "platform/bloc/bloc.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace lk {

class AudioPlayer;
class Timer;

struct PageStartPlaybackEvent {
  double speed = 1.0;
  bool operator==(const PageStartPlaybackEvent&) const = default;
};
struct PageStartSegmentPlaybackEvent {
  double speed = 1.0;
  double start = 0;
  double end = 0;
  bool operator==(const PageStartSegmentPlaybackEvent&) const = default;
};
struct PagePausePlaybackEvent {
  bool operator==(const PagePausePlaybackEvent&) const = default;
};
struct PageResumePlaybackEvent {
  bool operator==(const PageResumePlaybackEvent&) const = default;
};
struct PageStopPlaybackEvent {
  bool operator==(const PageStopPlaybackEvent&) const = default;
};
struct PageSetPlaybackSpeedEvent {
  double speed = 1.0;
  bool operator==(const PageSetPlaybackSpeedEvent&) const = default;
};
struct PageChapterCompletedEvent {
  int generation = 0;
  bool operator==(const PageChapterCompletedEvent&) const = default;
};
struct PageSegmentPlaybackCompletedEvent {
  int generation = 0;
  bool operator==(const PageSegmentPlaybackCompletedEvent&) const = default;
};
using PageEvent = std::variant<PageStartPlaybackEvent, PageStartSegmentPlaybackEvent, PagePausePlaybackEvent,
                               PageResumePlaybackEvent, PageStopPlaybackEvent, PageSetPlaybackSpeedEvent,
                               PageChapterCompletedEvent, PageSegmentPlaybackCompletedEvent>;

struct PageInitialState {
  bool operator==(const PageInitialState&) const = default;
};
struct PagePlayingState {
  int chapterIndex = 0;  // -1 for a tap-area clip
  bool operator==(const PagePlayingState&) const = default;
};
struct PagePausedState {
  int chapterIndex = 0;
  bool operator==(const PagePausedState&) const = default;
};
struct PageStoppedState {
  bool operator==(const PageStoppedState&) const = default;
};
struct PagePlaybackCompletedState {
  bool operator==(const PagePlaybackCompletedState&) const = default;
};
struct PagePlaybackErrorState {
  QString message;
  bool operator==(const PagePlaybackErrorState&) const = default;
};
using PageState = std::variant<PageInitialState, PagePlayingState, PagePausedState, PageStoppedState,
                               PagePlaybackCompletedState, PagePlaybackErrorState>;

class PageBloc : public QObject, public Bloc<PageEvent, PageState> {
  Q_OBJECT

 public:
  static constexpr int kAutoStartDelayMs = 200;
  static constexpr double kDurationToleranceSeconds = 10.0;

  // `canStartNarration`: the page view's gate; while it answers false a
  // prepared chapter waits paused (a clip ignores it). The controller makes
  // its own player, or takes `player`.
  PageBloc(PageInfo page, bool autoPlay, double playbackSpeed, std::optional<QString> bookAudioUrl,
           std::function<bool()> canStartNarration, QObject* parent = nullptr);
  PageBloc(PageInfo page, bool autoPlay, double playbackSpeed, std::optional<QString> bookAudioUrl,
           std::function<bool()> canStartNarration, QObject* parent, std::unique_ptr<AudioPlayer> player);
  ~PageBloc() override;

  // Makes every pending step stale, releases the player, then closes.
  QCoro::Task<void> close();

  bool isAudioPlaying() const;
  int currentChapterIndex() const { return currentChapterIndex_; }
  // The address narration would use: chapter (when given), page, book; trimmed; none when all are blank.
  std::optional<QString> resolveAudioUrl(const std::optional<QString>& chapterUrl) const;

 Q_SIGNALS:
  void stateChanged();
  // Position on the book's narration timeline, while narration runs.
  void timelinePositionChanged(qint64 positionMs);

 protected:
  void onStateChanged(const PageState& previous, const PageState& next) override;

 private:
  using E = Emitter<PageState>;

  QCoro::Task<> onStartPlayback(const PageStartPlaybackEvent& e, E& emitter);
  QCoro::Task<> onStartSegmentPlayback(const PageStartSegmentPlaybackEvent& e, E& emitter);
  QCoro::Task<> onPausePlayback(const PagePausePlaybackEvent& e, E& emitter);
  QCoro::Task<> onResumePlayback(const PageResumePlaybackEvent& e, E& emitter);
  QCoro::Task<> onStopPlayback(const PageStopPlaybackEvent& e, E& emitter);
  QCoro::Task<> onSetPlaybackSpeed(const PageSetPlaybackSpeedEvent& e, E& emitter);
  QCoro::Task<> onChapterCompleted(const PageChapterCompletedEvent& e, E& emitter);
  QCoro::Task<> onSegmentPlaybackCompleted(const PageSegmentPlaybackCompletedEvent& e, E& emitter);

  // Loads the address (a local file when it names one) and gives the duration.
  QCoro::Task<std::optional<qint64>> loadAudio(QString address);
  // Whether the chapter at `index` names a clip of its own (see above).
  bool hasOwnClip(std::size_t index) const;
  void playPreparedNarration(E& emitter);
  // Stops the player; a failure is only logged. Static: the controller may go meanwhile.
  static QCoro::Task<> stopPlayer(QPointer<AudioPlayer> player);
  void onPlayerPosition(qint64 positionMs);
  void onPlayerCompleted();
  void signalEnd();
  // The emitter first: once it is done the controller may be gone.
  bool isCurrent(int generation, const E& emitter) const { return !emitter.isDone() && generation == generation_; }
  // Emits the error state for a failed step, unless it was stale or cut short by a newer load.
  void reportFailure(const std::exception_ptr& error, int generation, E& emitter);

  PageInfo page_;
  std::optional<QString> bookAudioUrl_;
  std::function<bool()> canStartNarration_;
  std::unique_ptr<AudioPlayer> player_;
  QString playerError_;  // why there is no player, when there is none
  std::unique_ptr<Timer> autoStartTimer_;
  std::vector<QMetaObject::Connection> subscriptions_;

  int currentChapterIndex_ = 0;
  int generation_ = 0;
  std::optional<int> activeGeneration_;
  bool completionSignalled_ = false;
  // Where the running clip started and since when (a position beyond what it
  // can have played is a late report of the clip before).
  static constexpr double kPositionSlackMs = 250;
  qint64 clipStartMs_ = 0;
  QElapsedTimer clipClock_;
  void markClipStart(qint64 positionMs);
  bool segmentMode_ = false;
  std::optional<qint64> stopPositionMs_;
  qint64 timelineOffsetMs_ = 0;
  double speed_ = 1.0;
  bool closing_ = false;
};

}  // namespace lk
