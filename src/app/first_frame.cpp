#include "app/first_frame.h"

#include "platform/frame/frame_scheduler.h"

#include <QJSEngine>
#include <QPointer>

namespace lk {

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
  setDrawn(false);
}

void FirstFrame::awaitFrameOf(FrameScheduler& frames) {
  const int generation = generation_;
  QPointer<FirstFrame> self(this);
  frames.addPostFrameCallback([self, generation] {
    if (self && self->generation_ == generation) self->setDrawn(true);
  });
}

void FirstFrame::setDrawn(bool drawn) {
  if (drawn_ == drawn) return;
  drawn_ = drawn;
  Q_EMIT drawnChanged();
}

}  // namespace lk
