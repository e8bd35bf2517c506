#pragma once
// Whether the root view's first frame is on screen. Decorations that are dear
// to set up (shader shadows and blurs, and the QML module that draws them) wait
// for it, so that the first screen comes sooner; they follow in the next frame.
// Views shown without a root view (tested on their own) count it as drawn.
//
// QML: `FirstFrame.drawn`; the root view's start sets it with `awaitFrameOf`.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace lk {

class FrameScheduler;

class FirstFrame : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool drawn READ drawn NOTIFY drawnChanged)

 public:
  static FirstFrame& instance();
  // QML singleton factory: every engine shares the process-wide instance.
  static FirstFrame* create(QQmlEngine*, QJSEngine*);

  bool drawn() const { return drawn_; }
  // A root view is about to be built: not drawn until the next frame `frames`
  // reports (an earlier root's pending report no longer counts).
  void reset();
  void awaitFrameOf(FrameScheduler& frames);

 Q_SIGNALS:
  void drawnChanged();

 private:
  // The one instance: QML gets it through create().
  FirstFrame() = default;
  void setDrawn(bool drawn);

  bool drawn_ = true;
  int generation_ = 0;
};

}  // namespace lk
