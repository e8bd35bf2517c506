#include "features/reading/presentation/widgets/reading_page_item_state.h"

#include "features/reading/presentation/blocs/page_bloc.h"
#include "features/reading/presentation/blocs/reading_bloc.h"

#include <QCoroTimer>
#include <QVariantMap>

#include <chrono>

namespace lk {

ReadingPageItemState::ReadingPageItemState(PageInfo page, int pageIndex, bool autoStart, double playbackSpeed,
                                           std::optional<QString> bookAudioUrl, ReadingBloc* reader, QObject* parent)
    : QObject(parent), pageIndex_(pageIndex), playbackSpeed_(playbackSpeed) {
  pageBloc_ = std::make_unique<PageBloc>(std::move(page), autoStart, playbackSpeed, std::move(bookAudioUrl),
                                         [this] { return canStartNarration(); });
  connect(pageBloc_.get(), &PageBloc::stateChanged, this, &ReadingPageItemState::onPageState);
  connect(pageBloc_.get(), &PageBloc::timelinePositionChanged, this, &ReadingPageItemState::onTimelinePosition);
  if (reader)
    pageSubscription_ =
        connect(reader, &ReadingBloc::currentPageChanged, this, &ReadingPageItemState::onReaderPageChanged);
}

ReadingPageItemState::~ReadingPageItemState() { dispose(); }

bool ReadingPageItemState::canStartNarration() {
  if (!settingsHold_) return true;
  narrationDeferred_ = true;
  return false;
}

void ReadingPageItemState::holdAutoPlaybackForSettings() {
  settingsHold_ = true;
  resumeCheck_ = nullptr;
  if (!pageBloc_ || pageBloc_->isClosed()) return;
  if (std::holds_alternative<PagePlayingState>(pageBloc_->state()) || pageBloc_->isAudioPlaying()) {
    narrationDeferred_ = true;
    pageBloc_->add(PagePausePlaybackEvent{});
  }
}

void ReadingPageItemState::releaseAutoPlaybackFromSettings(std::function<bool()> stillCurrent) {
  settingsHold_ = false;
  if (disposed_ || !pageBloc_ || pageBloc_->isClosed()) return;
  if (stillCurrent && stillCurrent()) {
    resumeCheck_ = narrationDeferred_ ? std::move(stillCurrent) : nullptr;
    if (narrationDeferred_ && std::holds_alternative<PagePausedState>(pageBloc_->state()) && resumeCheck_ &&
        resumeCheck_()) {
      narrationDeferred_ = false;
      pageBloc_->add(PageResumePlaybackEvent{});
    }
    return;
  }
  narrationDeferred_ = false;
  resumeCheck_ = nullptr;
  pageBloc_->add(PageStopPlaybackEvent{});
}

void ReadingPageItemState::setTransformScale(double largestScale) {
  if (disposed_) return;
  const bool zoomed = isZoomed(largestScale);
  if (zoomed_ == zoomed) return;
  zoomed_ = zoomed;
  Q_EMIT zoomChanged(zoomed);
}

void ReadingPageItemState::onReaderPageChanged(int pageIndex) {
  if (disposed_ || pageIndex == pageIndex_ || !pageBloc_ || pageBloc_->isClosed()) return;
  pageBloc_->add(PageStopPlaybackEvent{});
}

bool ReadingPageItemState::isPlaying() const {
  return pageBloc_ && std::holds_alternative<PagePlayingState>(pageBloc_->state());
}

bool ReadingPageItemState::isPaused() const {
  return pageBloc_ && std::holds_alternative<PagePausedState>(pageBloc_->state());
}

void ReadingPageItemState::setPlaybackSpeed(double speed) {
  if (speed == playbackSpeed_) return;
  playbackSpeed_ = speed;
  if (pageBloc_ && !pageBloc_->isClosed()) pageBloc_->add(PageSetPlaybackSpeedEvent{speed});
}

void ReadingPageItemState::setCues(std::vector<ReadingTextCue> cues) {
  if (cues == cues_) return;
  cues_ = std::move(cues);
  Q_EMIT cuesChanged();
  // The last position is evaluated again against the new list.
  setActiveCue(lastPositionMs_ ? findActiveReadingTextCueIndex(cues_, *lastPositionMs_ * 1000) : -1);
}

QVariantList ReadingPageItemState::cuesForView() const {
  QVariantList out;
  for (const ReadingTextCue& cue : cues_)
    out.push_back(QVariantMap{{QStringLiteral("text"), cue.text},
                              {QStringLiteral("translation"), cue.translation.value_or(QString())},
                              {QStringLiteral("timed"), cue.isTimed()}});
  return out;
}

void ReadingPageItemState::setActiveCue(int index) {
  if (index == activeCueIndex_) return;
  activeCueIndex_ = index;
  Q_EMIT activeCueChanged();
}

void ReadingPageItemState::setListeningPractice(bool on) {
  listeningPractice_ = on;
  if (on) closeTooltip();
}

void ReadingPageItemState::setTooltipItemIndex(std::optional<qint64> index) {
  if (index == tooltipItemIndex_) return;
  tooltipItemIndex_ = index;
  Q_EMIT tooltipChanged();
}

void ReadingPageItemState::onPageState() {
  if (!pageBloc_) return;
  const PageState& state = pageBloc_->state();
  const bool ended = std::holds_alternative<PagePlaybackErrorState>(state) ||
                     std::holds_alternative<PageStoppedState>(state) ||
                     std::holds_alternative<PagePlaybackCompletedState>(state);
  if (std::holds_alternative<PagePausedState>(state)) {
    if (resumeCheck_) {
      auto check = std::exchange(resumeCheck_, nullptr);
      narrationDeferred_ = false;
      if (check()) resumeAfterModal();
    }
  } else if (!settingsHold_ || ended) {
    resumeCheck_ = nullptr;
    narrationDeferred_ = false;
  }
  if (!isPlaying() && !isPaused()) {
    lastPositionMs_.reset();
    setActiveCue(-1);
  }
  Q_EMIT playbackStateChanged();
  if (ended) {
    Q_EMIT pointerPlaybackChanged(-1);
    closeTooltip();
  }
  if (std::holds_alternative<PagePlaybackCompletedState>(state)) Q_EMIT narrationCompleted(pageIndex_);
}

void ReadingPageItemState::onTimelinePosition(qint64 positionMs) {
  if (!isPlaying() && !isPaused()) return;
  lastPositionMs_ = positionMs;
  setActiveCue(findActiveReadingTextCueIndex(cues_, positionMs * 1000));
}

void ReadingPageItemState::togglePlayback() {
  if (disposed_ || !pageBloc_ || pageBloc_->isClosed()) return;
  if (isPlaying()) pageBloc_->add(PageStopPlaybackEvent{});
  else if (isPaused()) pageBloc_->add(PageResumePlaybackEvent{});
  else pageBloc_->add(PageStartPlaybackEvent{playbackSpeed_});
}

void ReadingPageItemState::startPlaybackFromStart() {
  if (disposed_ || !pageBloc_ || pageBloc_->isClosed()) return;
  pageBloc_->add(PageStartPlaybackEvent{playbackSpeed_});
}

void ReadingPageItemState::stopPlayback() {
  if (disposed_ || !pageBloc_ || pageBloc_->isClosed()) return;
  pageBloc_->add(PageStopPlaybackEvent{});
}

void ReadingPageItemState::pausePlayback() {
  if (disposed_ || !pageBloc_ || pageBloc_->isClosed() || !isPlaying()) return;
  pageBloc_->add(PagePausePlaybackEvent{});
}

const PointerAreaItem* ReadingPageItemState::pointerItem(qint64 index) const {
  if (!pointerArea_) return nullptr;
  for (const PointerAreaItem& item : pointerArea_->items)
    if (item.index == index) return &item;
  return nullptr;
}

bool ReadingPageItemState::playPointerItemByIndex(qint64 index) {
  const PointerAreaItem* item = pointerItem(index);
  if (!item || !item->start || !item->end || !(*item->start < *item->end)) return false;
  if (disposed_ || !pageBloc_ || pageBloc_->isClosed()) return false;
  latestPointerItemIndex_ = index;
  setTooltipItemIndex(listeningPractice_ ? std::nullopt : std::optional<qint64>(index));
  Q_EMIT pointerItemPlayed(index);
  Q_EMIT pointerPlaybackChanged(index);
  pageBloc_->add(PageStartSegmentPlaybackEvent{playbackSpeed_, *item->start, *item->end});
  return true;
}

std::optional<qint64> ReadingPageItemState::focusLatestOrFirstPointerItem() {
  if (!pointerArea_ || pointerArea_->items.empty()) return std::nullopt;
  const PointerAreaItem* item = latestPointerItemIndex_ ? pointerItem(*latestPointerItemIndex_) : nullptr;
  if (!item) item = &pointerArea_->items.front();
  latestPointerItemIndex_ = item->index;
  if (!listeningPractice_) setTooltipItemIndex(item->index);
  return item->index;
}

void ReadingPageItemState::playLatestOrFirstPointerItem() {
  if (const auto index = focusLatestOrFirstPointerItem()) playPointerItemByIndex(*index);
}

QCoro::Task<bool> ReadingPageItemState::pauseForModal() {
  QPointer<ReadingPageItemState> self(this);
  if (disposed_ || !pageBloc_ || pageBloc_->isClosed()) co_return false;
  if (!isPlaying() && !pageBloc_->isAudioPlaying()) co_return false;
  pageBloc_->add(PagePausePlaybackEvent{});
  for (int waited = 0; waited < 1000; waited += 20) {
    if (!self || !self->pageBloc_) co_return false;
    const PageState& state = self->pageBloc_->state();
    if (std::holds_alternative<PagePlaybackErrorState>(state) || std::holds_alternative<PageStoppedState>(state) ||
        std::holds_alternative<PagePausedState>(state))
      break;
    co_await QCoro::sleepFor(std::chrono::milliseconds(20));
  }
  if (!self || !self->pageBloc_) co_return false;
  co_return self->isPaused() && !self->pageBloc_->isAudioPlaying();
}

void ReadingPageItemState::resumeAfterModal() {
  if (disposed_ || !pageBloc_ || pageBloc_->isClosed() || !isPaused()) return;
  pageBloc_->add(PageResumePlaybackEvent{});
}

void ReadingPageItemState::dispose() {
  if (disposed_) return;
  disposed_ = true;
  disconnect(pageSubscription_);
  if (pageBloc_) {
    disconnect(pageBloc_.get(), nullptr, this, nullptr);
    // The controller raises its generation first, so nothing follows.
    const auto closing = [](std::unique_ptr<PageBloc> bloc) -> QCoro::Task<> { co_await bloc->close(); };
    closing(std::move(pageBloc_));
  }
}

}  // namespace lk
