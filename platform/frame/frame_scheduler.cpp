#include "platform/frame/frame_scheduler.h"

#include <QQuickWindow>
#include <QTimer>

namespace lk {

FrameScheduler::~FrameScheduler() = default;

namespace {
FrameScheduler* sharedOverride = nullptr;
}

FrameScheduler& FrameScheduler::shared() {
  if (sharedOverride) return *sharedOverride;
  static QuickFrameScheduler* fallback = new QuickFrameScheduler();  // lives to the end of the process
  return *fallback;
}

void FrameScheduler::setShared(FrameScheduler* scheduler) { sharedOverride = scheduler; }

// ---- QuickFrameScheduler ----

QuickFrameScheduler::QuickFrameScheduler(QQuickWindow* window, QObject* parent)
    : QObject(parent), window_(window), fallback_(new QTimer(this)) {
  fallback_->setSingleShot(true);
  connect(fallback_, &QTimer::timeout, this, &QuickFrameScheduler::runPending);
  if (window) {
    // frameSwapped comes from the render thread with the threaded render loop.
    connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
          if (armed_) runPending();
        },
        Qt::QueuedConnection);
  }
}

QuickFrameScheduler::~QuickFrameScheduler() = default;

void QuickFrameScheduler::addPostFrameCallback(std::function<void()> callback) {
  if (!callback) return;
  pending_.push_back(std::move(callback));
  arm();
}

void QuickFrameScheduler::scheduleFrame() {
  if (window_) window_->update();
}

void QuickFrameScheduler::arm() {
  if (armed_) return;
  armed_ = true;
  if (window_ && window_->isExposed()) {
    window_->update();
    fallback_->start(kFrameGraceMs);
  } else {
    fallback_->start(0);
  }
}

void QuickFrameScheduler::runPending() {
  armed_ = false;
  fallback_->stop();
  auto batch = std::move(pending_);
  pending_.clear();
  QPointer<QuickFrameScheduler> self(this);
  for (auto& callback : batch) {
    callback();
    if (!self) return;  // a callback destroyed the scheduler
  }
  if (!pending_.empty()) arm();
}

// ---- ManualFrameScheduler ----

void ManualFrameScheduler::addPostFrameCallback(std::function<void()> callback) {
  if (callback) pending_.push_back(std::move(callback));
}

int ManualFrameScheduler::pumpFrame() {
  frameRequested_ = false;
  auto batch = std::move(pending_);
  pending_.clear();
  for (auto& callback : batch) callback();
  return static_cast<int>(batch.size());
}

}  // namespace lk
