#pragma once
// Whether the root view's first frame is on screen, and whether the start-up
// screen has settled. Decorations that are dear to set up (shader shadows and
// blurs, and the QML module that draws them) wait until it has settled, so that
// the first screen and what it loads first come sooner; they follow right after.
// Views shown without a root view (tested on their own) count both as done.
//
// The start-up screen settles once its first frame is drawn and no view of it
// holds the decorations back any more: the bookshelf home holds them until the
// covers inside the window are shown (building, compiling and first drawing
// the effects took the UI thread for most of a second, while the home's
// requests and covers waited). A hold counts for at most kHoldLimitMs after
// the first frame, so a slow network delays the decorations no longer.
//
// QML: `FirstFrame.drawn`, `FirstFrame.settled`; the root view's start sets
// them with `awaitFrameOf`.
#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

class QQmlEngine;
class QJSEngine;

namespace lk {

template <typename T>
class AsyncCompleter;
class FrameScheduler;
class Timer;

class FirstFrame : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool drawn READ drawn NOTIFY drawnChanged)
  Q_PROPERTY(bool settled READ settled NOTIFY settledChanged)

 public:
  // The longest a hold keeps the decorations back after the first frame.
  static constexpr int kHoldLimitMs = 3000;

  ~FirstFrame() override;

  static FirstFrame& instance();
  // QML singleton factory: every engine shares the process-wide instance.
  static FirstFrame* create(QQmlEngine*, QJSEngine*);

  bool drawn() const { return drawn_; }
  bool settled() const { return settled_; }
  // Completes once drawn (at once when it is).
  QCoro::Task<> untilDrawn();
  // A root view is about to be built: neither drawn nor settled until the
  // next frame `frames` reports (an earlier root's pending report and holds no
  // longer count).
  void reset();
  void awaitFrameOf(FrameScheduler& frames);

  // `holder` (a view of the start-up screen) keeps the decorations back until
  // release(holder) or its destruction. Does nothing once settled.
  void hold(QObject* holder);
  void release(QObject* holder);

 Q_SIGNALS:
  void drawnChanged();
  void settledChanged();

 private:
  // The one instance: QML gets it through create().
  FirstFrame();
  void setDrawn(bool drawn);
  void settleIfFree();
  void setSettled(bool settled);

  bool drawn_ = true;
  bool settled_ = true;
  int generation_ = 0;
  std::vector<QObject*> holders_;
  std::unique_ptr<Timer> holdLimit_;
  std::unique_ptr<AsyncCompleter<void>> whenDrawn_;
};

}  // namespace lk
