#pragma once
// The non-visual half of one reader page view: it owns the page's narration
// controller from the view's start to its dispose, holds narration back while
// the settings sheet is open (the narration gate), stops the page's narration
// when another page becomes current, and tells whether the page is zoomed in.
#include "features/reading/domain/entities/book_detail.h"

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
  void setTransformScale(double largestScale);
  static bool isZoomed(double largestScale) { return largestScale > kZoomedScale; }

  // A page index from the reader's page stream.
  void onReaderPageChanged(int pageIndex);
  // The view goes: the narration controller closes (not awaited).
  void dispose();

 Q_SIGNALS:
  void zoomChanged(bool zoomed);

 private:
  int pageIndex_;
  std::unique_ptr<PageBloc> pageBloc_;
  QMetaObject::Connection pageSubscription_;
  bool settingsHold_ = false;
  bool narrationDeferred_ = false;
  std::function<bool()> resumeCheck_;
  std::optional<bool> zoomed_;
  bool disposed_ = false;
};

}  // namespace lk
