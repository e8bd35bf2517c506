#include "runner/win32_window.h"

#include "runner/program_identity.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>

#ifdef _WIN32
#include "runner/windows_services.h"
#endif

namespace lk {

namespace {
int gLiveWindows = 0;
}

class Win32Window::EventFilter : public QObject {
 public:
  explicit EventFilter(Win32Window* owner) : owner_(owner) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close && watched == owner_->window_.get()) {
      // Let Qt finish closing first; tearing the window down inside its own
      // close event would delete it under Qt's feet.
      QMetaObject::invokeMethod(this, [o = owner_] { o->OnClosed(); }, Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusIn && owner_->content_) {
      owner_->FocusContent();
    }
    return false;
  }

 private:
  Win32Window* owner_;
};

Win32Window::Win32Window() { ++gLiveWindows; }

Win32Window::~Win32Window() {
  --gLiveWindows;
  Teardown();
}

int Win32Window::LiveWindowCount() { return gLiveWindows; }

bool Win32Window::OpenWindow(const QString& title, WindowPoint origin, WindowSize size) {
  Teardown();
  window_ = std::make_unique<QQuickWindow>();
  filter_ = std::make_unique<EventFilter>(this);
  window_->installEventFilter(filter_.get());
  window_->setTitle(title);
  window_->setIcon(ProgramIcon());
  // Qt positions in device-independent pixels, so on a 144 DPI screen the
  // window covers 1.5 × the logical size in physical pixels.
#ifdef _WIN32
  // Origin and size are those of the outer window, frame included, as
  // Windows creates it; Qt's geometry is the client area inside the frame,
  // whose margins are known once the native window exists.
  window_->create();
  const QMargins frame = window_->frameMargins();
  window_->setGeometry(origin.x + frame.left(), origin.y + frame.top(),
                       size.width - frame.left() - frame.right(), size.height - frame.top() - frame.bottom());
#else
  // Linux window managers add their frame around the size asked for.
  window_->setGeometry(origin.x, origin.y, size.width, size.height);
#endif
  ApplySystemTheme(window_.get());
#ifdef _WIN32
  InstallThemeChangeWatcher(window_.get());
#endif
  return AfterCreate();
}

void Win32Window::ShowMainWindow() {
  if (window_) window_->showNormal();
}

void Win32Window::Teardown() {
  if (window_) {
    BeforeDestroy();
    content_ = nullptr;
    window_->removeEventFilter(filter_.get());
    window_.reset();
    filter_.reset();
  }
}

void Win32Window::AttachContent(QQuickItem* content) {
  if (!window_ || !content) return;
  content_ = content;
  content->setParentItem(window_->contentItem());
  // Bind the size rather than copy it so resizing keeps the view covering the window.
  QObject::connect(window_->contentItem(), &QQuickItem::widthChanged, content,
                   [content, w = window_.get()] { content->setWidth(w->contentItem()->width()); });
  QObject::connect(window_->contentItem(), &QQuickItem::heightChanged, content,
                   [content, w = window_.get()] { content->setHeight(w->contentItem()->height()); });
  content->setSize(window_->contentItem()->size());
  FocusContent();
}

void Win32Window::FocusContent() {
  if (!window_ || !content_) return;
  // An item inside the content that holds the focus keeps it: the window is
  // activated after the first pages are made, and taking the focus to the
  // content's root then left a dialog that had it (the start-up notice, which
  // closes on Esc) without keys.
  QQuickItem* focused = window_->contentItem()->scopedFocusItem();
  if (focused && content_->isAncestorOf(focused)) return;
  content_->forceActiveFocus();
}

QRect Win32Window::ClientArea() const {
  return window_ ? QRect(QPoint(0, 0), window_->size()) : QRect();
}

void Win32Window::ApplySystemTheme(QQuickWindow* window) {
#ifdef _WIN32
  ApplyWindowsTitleBarTheme(window);
#else
  // Linux desktops draw the frame themselves; the app's theme is light.
  (void)window;
#endif
}

void Win32Window::OnClosed() { CloseWith(0); }

void Win32Window::CloseWith(int exitCode) {
  exitCode_ = exitCode;
  const bool quit = quitWhenClosed_;
  Teardown();
  if (quit) QCoreApplication::exit(exitCode);
}

}  // namespace lk
