#pragma once
// Keeps the screen from dimming or locking while a video is open. The system
// one asks the desktop's screen saver (D-Bus org.freedesktop.ScreenSaver
// Inhibit / UnInhibit) or, on Windows, SetThreadExecutionState; where neither
// answers, holding the lock simply does nothing. Tests use their own.
#include <memory>

namespace lk {

class ScreenWakeLock {
 public:
  virtual ~ScreenWakeLock() = default;
  // Idempotent: enabling twice holds one inhibition.
  virtual void setEnabled(bool enabled) = 0;
  virtual bool isEnabled() const = 0;

  // The operating system's lock, shared by the process.
  static std::shared_ptr<ScreenWakeLock> system();
};

}  // namespace lk
