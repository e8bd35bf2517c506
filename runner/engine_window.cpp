#include "runner/engine_window.h"

#include "runner/startup_view.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <functional>

namespace lk {

struct EngineWindow::ViewController {
  AppLoader loader;
  std::unique_ptr<QQmlEngine> engine;
  QPointer<QQuickWindow> window;

  ~ViewController() {
    // Views go before the engine that created them.
    if (window) qDeleteAll(window->contentItem()->childItems());
    engine.reset();
  }
};

struct EngineWindow::StartupLink {
  QPointer<QObject> receiver;
  EngineWindow* window = nullptr;
};

namespace {

// A window that is never exposed (started minimised, say) draws no frame; the
// app starts anyway after this long.
constexpr int kEngineWindowStartWithoutFrameMs = 1000;

// Runs `action` once, on the event loop, after the window's next frame.
void AfterNextFrame(QQuickWindow* window, QObject* receiver, std::function<void()> action) {
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(
      window, &QQuickWindow::frameSwapped, receiver,
      [connection, action = std::move(action)] {
        QObject::disconnect(*connection);
        action();
      },
      Qt::QueuedConnection);
}

// Runs `action` once, at the window's next frame swap itself (on the render
// thread with the threaded loop): for readings of that moment, which queued
// work after the frame (decorations that wait for it) must not delay.
void AtNextFrameSwap(QQuickWindow* window, QObject* receiver, std::function<void()> action) {
  auto connection = std::make_shared<QMetaObject::Connection>();
  auto done = std::make_shared<std::atomic_bool>(false);
  *connection = QObject::connect(
      window, &QQuickWindow::frameSwapped, receiver,
      [connection, done, action = std::move(action)] {
        if (done->exchange(true)) return;
        QObject::disconnect(*connection);
        action();
      },
      Qt::DirectConnection);
}

// Start-up measurement for scripts/bench: one line on stderr with the peak
// resident memory so far.
void TraceStartupMoment(const char* moment) {
  if (!qEnvironmentVariableIsSet("TAVIKORA_TRACE_FIRST_FRAME")) return;
  long peakKb = -1;
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("VmHWM:")) peakKb = line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  std::fprintf(stderr, "tavikora_reader: %s; peak-rss-kb=%ld\n", moment, peakKb);
  std::fflush(stderr);
}

// With the start-up measurement on, the shared libraries mapped at this
// moment, by file name, on one line (tests check what the first frame needs).
void TraceMappedLibraries(const char* moment) {
  if (!qEnvironmentVariableIsSet("TAVIKORA_TRACE_FIRST_FRAME")) return;
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return;
  QList<QByteArray> names;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const qsizetype slash = line.lastIndexOf('/');
    if (slash < 0 || !line.contains(".so")) continue;
    const QByteArray name = line.mid(slash + 1);
    if (!names.contains(name)) names.append(name);
  }
  std::fprintf(stderr, "tavikora_reader: libraries at %s: %s\n", moment, names.join(' ').constData());
  std::fflush(stderr);
}

}  // namespace

EngineWindow::EngineWindow(EngineProject project) : project_(std::move(project)) {}

EngineWindow::~EngineWindow() {
  Teardown();
  viewController_.reset();
  windowChannel_.reset();
}

bool EngineWindow::AfterCreate() {
  if (!Win32Window::AfterCreate()) return false;
  QQuickWindow* window = WindowHandle();
  stage_ = Stage::WaitingForFirstFrame;
  error_.clear();

  // Shown at once: the user sees the app starting even when the network
  // keeps the start-up waiting.
  window->setColor(StartupView::background());
  auto* view = new StartupView(window->contentItem());
  startupView_ = view;
  AttachContent(view);
  startupReceiver_ = std::make_unique<QObject>();
  AfterNextFrame(window, startupReceiver_.get(), [this] {
    TraceStartupMoment("window visible");
    StartEngine();
  });
  QTimer::singleShot(kEngineWindowStartWithoutFrameMs, startupReceiver_.get(), [this] { StartEngine(); });
  ShowMainWindow();
  return true;
}

void EngineWindow::StartEngine() {
  // The engine starts after the start-up view's first frame, so loading the
  // library never holds up that frame.
  if (stage_ != Stage::WaitingForFirstFrame) return;
  stage_ = Stage::Starting;
  QQuickWindow* window = WindowHandle();

  auto controller = std::make_unique<ViewController>();
  controller->window = window;
  const QString dataDir = AppLoader::resolveDataDir(project_.dataDir);
  if (!controller->loader.load(dataDir + QLatin1Char('/') + AppLoader::libraryFileName())) {
    FailStartup(controller->loader.errorString());
    return;
  }
  controller->engine = std::make_unique<QQmlEngine>();
  viewController_ = std::move(controller);

  plugins_ = std::make_unique<PluginRegistry>();
  RegisterNativePlugins(plugins_.get());
  windowChannel_ = std::make_unique<MethodChannel>(&channels_, QString::fromLatin1(kWindowChannelName));
  windowChannel_->setMethodCallHandler([this](const MethodCall& call, std::shared_ptr<MethodReply> reply) {
    HandleWindowChannelCall(WindowHandle(), fullscreen_, call, reply);
  });
  // The television installer's identity, network and settings page.
  tvInstall_ = std::make_unique<TvInstallNativeService>();
  tvInstall_->registerOn(&channels_);

  AppHandoff handoff;
  handoff.engine = viewController_->engine.get();
  handoff.window = window;
  handoff.channels = &channels_;
  handoff.arguments = project_.entrypointArguments;
  handoff.startupFinished = &EngineWindow::StartupFinished;
  auto* link = new StartupLink{startupReceiver_.get(), this};
  handoff.startupContext = link;
  const int rc = viewController_->loader.run(handoff);
  if (rc != 0) {
    delete link;  // the app did not start, so it never reports
    FailStartup(QStringLiteral("the app could not start (code %1)").arg(rc));
  }
}

void EngineWindow::StartupFinished(void* context, int result) {
  std::unique_ptr<StartupLink> link(static_cast<StartupLink*>(context));
  if (!link->receiver) return;  // the window is gone
  // Handled from the event loop, never inside the app's own call.
  QMetaObject::invokeMethod(
      link->receiver.data(), [window = link->window, result] { window->OnStartupFinished(result); }, Qt::QueuedConnection);
}

void EngineWindow::OnStartupFinished(int result) {
  if (stage_ == Stage::Stopping) {
    stage_ = Stage::Ended;
    CloseWith(0);
    return;
  }
  if (stage_ != Stage::Starting) return;
  QQuickWindow* window = WindowHandle();
  QQuickItem* root = nullptr;
  for (QQuickItem* child : window->contentItem()->childItems())
    if (child != startupView_) root = child;
  if (result != 0 || root == nullptr) {
    FailStartup(QStringLiteral("the app could not create its root view (code %1)").arg(result));
    return;
  }
  // The root view lies above the start-up view already; take that away.
  delete startupView_.data();
  AttachContent(root);
  stage_ = Stage::Running;
  AtNextFrameSwap(window, startupReceiver_.get(), [] {
    TraceStartupMoment("first frame");
    TraceMappedLibraries("first frame");
  });
}

void EngineWindow::OnClosed() {
  if (stage_ == Stage::Starting) {
    // A step of the app's start-up is waiting: the app stops first, so that no
    // step runs on a window or engine that is gone. The window is hidden already.
    stage_ = Stage::Stopping;
    if (viewController_) viewController_->loader.stop();
    return;
  }
  if (stage_ == Stage::Stopping) return;
  stage_ = Stage::Ended;
  Win32Window::OnClosed();
}

void EngineWindow::FailStartup(const QString& error) {
  error_ = error;
  stage_ = Stage::Ended;
  CloseWith(1);
}

void EngineWindow::BeforeDestroy() {
  // Torn down while the app is starting (not through a close): the app must
  // not go on into the window that is going away.
  if (stage_ == Stage::Starting && viewController_) viewController_->loader.stop();
  stage_ = Stage::Ended;
  startupReceiver_.reset();
  windowChannel_.reset();
  channels_.removeHandler(QString::fromLatin1(kWindowChannelName));
  channels_.removeHandler(QString::fromLatin1(kTvInstallChannelName));
  tvInstall_.reset();
  viewController_.reset();
  Win32Window::BeforeDestroy();
}

}  // namespace lk
