#include "features/reading/presentation/widgets/reading_page_item_state.h"

#include "features/reading/presentation/blocs/page_bloc.h"
#include "features/reading/presentation/blocs/reading_bloc.h"

namespace lk {

ReadingPageItemState::ReadingPageItemState(PageInfo page, int pageIndex, bool autoStart, double playbackSpeed,
                                           std::optional<QString> bookAudioUrl, ReadingBloc* reader, QObject* parent)
    : QObject(parent), pageIndex_(pageIndex) {
  pageBloc_ = std::make_unique<PageBloc>(std::move(page), autoStart, playbackSpeed, std::move(bookAudioUrl),
                                         [this] { return canStartNarration(); });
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

void ReadingPageItemState::dispose() {
  if (disposed_) return;
  disposed_ = true;
  disconnect(pageSubscription_);
  if (pageBloc_) {
    // The controller raises its generation first, so nothing follows.
    const auto closing = [](std::unique_ptr<PageBloc> bloc) -> QCoro::Task<> { co_await bloc->close(); };
    closing(std::move(pageBloc_));
  }
}

}  // namespace lk
