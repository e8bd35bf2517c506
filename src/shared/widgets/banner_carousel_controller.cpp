#include "shared/widgets/banner_carousel_controller.h"

namespace lk {

BannerCarouselController::BannerCarouselController(QObject* parent) : QObject(parent) {}

BannerCarouselController::~BannerCarouselController() = default;

void BannerCarouselController::setCount(int count) {
  if (count_ == count) return;
  count_ = count;
  Q_EMIT countChanged();
}

void BannerCarouselController::setPagedAttached(bool attached) {
  if (pagedAttached_ == attached) return;
  pagedAttached_ = attached;
  Q_EMIT attachmentChanged();
}

void BannerCarouselController::setStripAttached(bool attached) {
  if (stripAttached_ == attached) return;
  stripAttached_ = attached;
  Q_EMIT attachmentChanged();
}

bool BannerCarouselController::autoPlaying() const { return autoPlayTimer_ && autoPlayTimer_->isActive(); }
bool BannerCarouselController::resumePending() const { return resumeTimer_ && resumeTimer_->isActive(); }

void BannerCarouselController::start() { startAutoPlay(); }

void BannerCarouselController::stop() {
  autoPlayTimer_.reset();
  resumeTimer_.reset();
  Q_EMIT timersChanged();
}

void BannerCarouselController::startAutoPlay() {
  autoPlayTimer_.reset();
  if (count_ > 1) {
    autoPlayTimer_ = Clock::shared().createTimer();
    autoPlayTimer_->setCallback([this] { tick(); });
    autoPlayTimer_->start(kAutoPlayMs, true);
  }
  Q_EMIT timersChanged();
}

void BannerCarouselController::tick() {
  const int n = count_;
  if (n <= 0) return;
  if (pagedAttached_) Q_EMIT animateToPage((currentPage_ + 1) % n);
  if (stripAttached_ && !userScrolling_) {
    currentIndex_ = (currentIndex_ + 1) % n;
    Q_EMIT currentIndexChanged();
    Q_EMIT animateStripTo(currentIndex_ * kStripStep);
  }
}

void BannerCarouselController::pageChanged(int page) {
  if (currentPage_ != page) {
    currentPage_ = page;
    Q_EMIT currentPageChanged();
  }
  startAutoPlay();
}

void BannerCarouselController::stripScrolled(bool scrolling) {
  if (!scrolling) return;
  if (!userScrolling_) {
    userScrolling_ = true;
    Q_EMIT userScrollingChanged();
  }
  autoPlayTimer_.reset();
  resumeTimer_ = Clock::shared().createTimer();
  resumeTimer_->setCallback([this] {
    userScrolling_ = false;
    Q_EMIT userScrollingChanged();
    startAutoPlay();
  });
  resumeTimer_->start(kResumeMs, false);
  Q_EMIT timersChanged();
}

}  // namespace lk
