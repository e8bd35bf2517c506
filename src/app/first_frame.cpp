#include "app/first_frame.h"

#include "platform/frame/frame_scheduler.h"
#include "platform/storage/async_completer.h"
#include "platform/time/clock.h"

#include <QJSEngine>
#include <QPointer>

#include <algorithm>

namespace lk {

FirstFrame::FirstFrame() = default;

FirstFrame::~FirstFrame() = default;

FirstFrame& FirstFrame::instance() {
  static FirstFrame* shared = [] {
    auto* created = new FirstFrame;
    QJSEngine::setObjectOwnership(created, QJSEngine::CppOwnership);
    return created;
  }();
  return *shared;
}

FirstFrame* FirstFrame::create(QQmlEngine*, QJSEngine*) { return &instance(); }

void FirstFrame::reset() {
  ++generation_;
  for (QObject* holder : std::exchange(holders_, {})) disconnect(holder, nullptr, this, nullptr);
  holdLimit_.reset();
  setDrawn(false);
  setSettled(false);
}

void FirstFrame::awaitFrameOf(FrameScheduler& frames) {
  const int generation = generation_;
  QPointer<FirstFrame> self(this);
  frames.addPostFrameCallback([self, generation] {
    if (!self || self->generation_ != generation) return;
    self->setDrawn(true);
    if (!self->holders_.empty()) {
      // A hold is for the first content, not for a network that keeps it waiting.
      self->holdLimit_ = Clock::shared().createTimer();
      self->holdLimit_->setCallback([self, generation] {
        if (!self || self->generation_ != generation) return;
        for (QObject* holder : std::exchange(self->holders_, {})) disconnect(holder, nullptr, self.data(), nullptr);
        self->settleIfFree();
      });
      self->holdLimit_->start(kHoldLimitMs, /*repeating=*/false);
    }
    self->settleIfFree();
  });
}

QCoro::Task<> FirstFrame::untilDrawn() {
  // Not a wait on drawnChanged: a reset and a frame before the queued resume
  // would queue a second resume of the same wait.
  while (!drawn_) {
    if (!whenDrawn_) whenDrawn_ = std::make_unique<AsyncCompleter<>>();
    const AsyncCompleter<> drawn = *whenDrawn_;
    co_await drawn.future();
  }
}

void FirstFrame::hold(QObject* holder) {
  if (settled_ || holder == nullptr || std::find(holders_.begin(), holders_.end(), holder) != holders_.end()) return;
  holders_.push_back(holder);
  connect(holder, &QObject::destroyed, this, [this, holder] { release(holder); });
}

void FirstFrame::release(QObject* holder) {
  const auto it = std::find(holders_.begin(), holders_.end(), holder);
  if (it == holders_.end()) return;
  holders_.erase(it);
  disconnect(holder, nullptr, this, nullptr);
  settleIfFree();
}

void FirstFrame::settleIfFree() {
  if (!drawn_ || !holders_.empty()) return;
  holdLimit_.reset();
  setSettled(true);
}

void FirstFrame::setDrawn(bool drawn) {
  if (drawn_ == drawn) return;
  drawn_ = drawn;
  if (drawn_ && whenDrawn_) std::exchange(whenDrawn_, nullptr)->complete();
  Q_EMIT drawnChanged();
}

void FirstFrame::setSettled(bool settled) {
  if (settled_ == settled) return;
  settled_ = settled;
  Q_EMIT settledChanged();
}

}  // namespace lk
