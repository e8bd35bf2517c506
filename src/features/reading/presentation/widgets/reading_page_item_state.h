#pragma once
// The non-visual half of one reader page view: it owns the page's narration
// controller from the view's start to its dispose, holds narration back while
// the settings sheet is open (the narration gate), stops the page's narration
// when another page becomes current, and tells whether the page is zoomed in.
// It is also what the page's view binds to: the narration state, the subtitle
// cue the narration is in, the tap area whose bubble is open, and the
// operations the reader page calls on a page.
#include "features/reading/domain/entities/book_detail.h"
#include "features/reading/presentation/utils/reading_text_cues.h"

#include <QCoroTask>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace lk {

class PageBloc;
class ReadingBloc;

class ReadingPageItemState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the reader page")
  Q_PROPERTY(int pageIndex READ pageIndex CONSTANT)
  Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY playbackStateChanged)
  Q_PROPERTY(bool isPaused READ isPaused NOTIFY playbackStateChanged)
  // [{text, translation, timed}] of the page's subtitle cues.
  Q_PROPERTY(QVariantList cues READ cuesForView NOTIFY cuesChanged)
  // The cue the narration is in while the page narrates (playing or paused), else -1.
  Q_PROPERTY(int activeCueIndex READ activeCueIndex NOTIFY activeCueChanged)
  // The tap area whose bubble is open, or -1.
  Q_PROPERTY(int tooltipItemIndex READ tooltipItemIndex NOTIFY tooltipChanged)

 public:
  static constexpr double kZoomedScale = 1.01;

  // `reader`: its page stream stops this page's narration when another page
  // becomes current (may be null). `autoStart`: auto play is on and this is
  // the current page.
  ReadingPageItemState(PageInfo page, int pageIndex, bool autoStart, double playbackSpeed,
                       std::optional<QString> bookAudioUrl, ReadingBloc* reader, QObject* parent = nullptr);
  ~ReadingPageItemState() override;

  PageBloc* pageBloc() const { return pageBloc_.get(); }
  int pageIndex() const { return pageIndex_; }

  // The gate handed to the narration controller: closed while the settings
  // hold is set, and then a start is remembered as deferred.
  bool canStartNarration();
  // The settings sheet opened with auto play on: a playing narration pauses.
  void holdAutoPlaybackForSettings();
  // The sheet closed. `stillCurrent` answers whether auto play is still on and
  // the reader still shows this book, page and mode on top: then a deferred,
  // paused narration resumes; otherwise the page's narration stops.
  void releaseAutoPlaybackFromSettings(std::function<bool()> stillCurrent);
  bool isHoldingForSettings() const { return settingsHold_; }
  bool isNarrationDeferred() const { return narrationDeferred_; }

  // The page view's largest scale factor changed.
  Q_INVOKABLE void setTransformScale(double largestScale);
  static bool isZoomed(double largestScale) { return largestScale > kZoomedScale; }

  // A page index from the reader's page stream.
  void onReaderPageChanged(int pageIndex);
  // The view goes: the narration controller closes (not awaited).
  void dispose();

  bool isPlaying() const;
  bool isPaused() const;
  void setPlaybackSpeed(double speed);
  void setCues(std::vector<ReadingTextCue> cues);
  const std::vector<ReadingTextCue>& cues() const { return cues_; }
  QVariantList cuesForView() const;
  int activeCueIndex() const { return activeCueIndex_; }
  void setPointerArea(std::optional<PointerArea> area) { pointerArea_ = std::move(area); }
  void setListeningPractice(bool on);
  int tooltipItemIndex() const { return tooltipItemIndex_.value_or(-1); }
  void setTooltipItemIndex(std::optional<qint64> index);
  std::optional<qint64> latestPointerItemIndex() const { return latestPointerItemIndex_; }
  void setLatestPointerItemIndex(std::optional<qint64> index) { latestPointerItemIndex_ = index; }

  // Playing → stop; paused → resume; otherwise start at the playback speed.
  Q_INVOKABLE void togglePlayback();
  Q_INVOKABLE void startPlaybackFromStart();
  Q_INVOKABLE void stopPlayback();
  // Pauses narration where it is (resumeAfterModal goes on from there).
  void pausePlayback();
  // Plays the first tap area of that index (its clip must have a start before its end).
  Q_INVOKABLE bool playPointerItemByIndex(qint64 index);
  // The latest (or first) tap area: it becomes the latest and, outside
  // listening practice, its bubble opens. None without tap areas.
  std::optional<qint64> focusLatestOrFirstPointerItem();
  void playLatestOrFirstPointerItem();
  // Pauses playing narration for a modal; true when it paused and should resume.
  QCoro::Task<bool> pauseForModal();
  void resumeAfterModal();
  void closeTooltip() { setTooltipItemIndex(std::nullopt); }
  // The picture's transform back to the identity (the view does it).
  void resetZoom() { Q_EMIT zoomResetRequested(); }

 Q_SIGNALS:
  void zoomChanged(bool zoomed);
  void playbackStateChanged();
  void cuesChanged();
  void activeCueChanged();
  void tooltipChanged();
  void zoomResetRequested();
  // The page's narration ran to its end (the reader decides whether it counts).
  void narrationCompleted(int pageIndex);
  // A tap area was played through the page (its index), and the playing area changed (-1: none).
  void pointerItemPlayed(qint64 index);
  void pointerPlaybackChanged(qint64 index);

 private:
  int pageIndex_;
  std::unique_ptr<PageBloc> pageBloc_;
  QMetaObject::Connection pageSubscription_;
  bool settingsHold_ = false;
  bool narrationDeferred_ = false;
  std::function<bool()> resumeCheck_;
  std::optional<bool> zoomed_;
  bool disposed_ = false;

  void onPageState();
  void onTimelinePosition(qint64 positionMs);
  void setActiveCue(int index);
  const PointerAreaItem* pointerItem(qint64 index) const;

  double playbackSpeed_ = 1.0;
  std::vector<ReadingTextCue> cues_;
  int activeCueIndex_ = -1;
  std::optional<qint64> lastPositionMs_;
  std::optional<PointerArea> pointerArea_;
  bool listeningPractice_ = false;
  std::optional<qint64> latestPointerItemIndex_;
  std::optional<qint64> tooltipItemIndex_;
};

}  // namespace lk
