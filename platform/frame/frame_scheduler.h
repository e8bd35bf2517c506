#pragma once
// "After the next frame" behind an interface that tests can drive. Views use
// it for work that needs laid-out items (measuring, scrolling into view,
// starting playback after the first frame).
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QQuickWindow;
class QTimer;

namespace lk {

class FrameScheduler {
 public:
  virtual ~FrameScheduler();

  // Runs once, after the next frame. Callbacks added while callbacks run wait
  // for the frame after.
  virtual void addPostFrameCallback(std::function<void()> callback) = 0;
  // Asks for a frame even when nothing changed.
  virtual void scheduleFrame() = 0;
  virtual bool hasPendingCallbacks() const = 0;

  // The scheduler of the app (the program installs one bound to its window;
  // without one, callbacks run on the next event-loop turn). The caller keeps
  // ownership; setShared(nullptr) restores the default.
  static FrameScheduler& shared();
  static void setShared(FrameScheduler* scheduler);
};

// Bound to a QQuickWindow: callbacks run after the window's next swapped
// frame. When the window is missing or not exposed, or no frame comes within
// a short grace period, they run on a later event-loop turn, so nothing waits
// forever.
class QuickFrameScheduler final : public QObject, public FrameScheduler {
  Q_OBJECT

 public:
  explicit QuickFrameScheduler(QQuickWindow* window = nullptr, QObject* parent = nullptr);
  ~QuickFrameScheduler() override;

  void addPostFrameCallback(std::function<void()> callback) override;
  void scheduleFrame() override;
  bool hasPendingCallbacks() const override { return !pending_.empty(); }

  static constexpr int kFrameGraceMs = 250;

 private:
  void arm();
  void runPending();

  QPointer<QQuickWindow> window_;
  std::vector<std::function<void()>> pending_;
  QTimer* fallback_;
  bool armed_ = false;
};

// Frames happen only when the test calls pumpFrame().
class ManualFrameScheduler final : public FrameScheduler {
 public:
  void addPostFrameCallback(std::function<void()> callback) override;
  void scheduleFrame() override { frameRequested_ = true; }
  bool hasPendingCallbacks() const override { return !pending_.empty(); }

  // Runs the callbacks added before this frame; returns how many ran.
  int pumpFrame();
  bool frameRequested() const { return frameRequested_; }

 private:
  std::vector<std::function<void()>> pending_;
  bool frameRequested_ = false;
};

}  // namespace lk
