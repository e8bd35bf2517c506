#pragma once
// A general top-level window: creation at a logical origin and size, the
// title-bar theme, close handling and the content that fills it. It knows
// nothing of the engine. The name is kept on every desktop; on Linux it is a
// QQuickWindow with Qt's own DPI handling and a light title bar.
#include <QRect>
#include <QString>

#include <memory>

class QQuickWindow;
class QQuickItem;

namespace lk {

struct WindowPoint {
  int x = 0;
  int y = 0;
};
struct WindowSize {
  int width = 0;
  int height = 0;
};

class Win32Window {
 public:
  Win32Window();
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the window hidden at origin and size (logical pixels, scaled by the
  // screen's DPI), applies the system theme and runs AfterCreate.
  bool OpenWindow(const QString& title, WindowPoint origin, WindowSize size);
  void ShowMainWindow();
  void Teardown();
  QQuickWindow* WindowHandle() const { return window_.get(); }
  void AttachContent(QQuickItem* content);
  QRect ClientArea() const;
  void SetQuitWhenClosed(bool quit) { quitWhenClosed_ = quit; }
  // The code the program ends with once the window is gone: 0 when the user
  // closed it, non-zero when the window ended for a failure.
  int exitCode() const { return exitCode_; }
  static void ApplySystemTheme(QQuickWindow* window);
  static int LiveWindowCount();

 protected:
  virtual bool AfterCreate() { return true; }
  virtual void BeforeDestroy() {}
  // Called when the user closed the window; the default ends it with code 0.
  virtual void OnClosed();
  // Tears the window down and, when it quits when closed, ends the event
  // loop with `exitCode`.
  void CloseWith(int exitCode);

 private:
  class EventFilter;
  // Gives the keys to the content unless an item inside it holds them already.
  void FocusContent();
  std::unique_ptr<QQuickWindow> window_;
  std::unique_ptr<EventFilter> filter_;
  QQuickItem* content_ = nullptr;
  bool quitWhenClosed_ = false;
  int exitCode_ = 0;
};

}  // namespace lk
