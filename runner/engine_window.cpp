#include "runner/engine_window.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <QQuickItem>
#include <QQuickWindow>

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

namespace {

// Start-up measurement for scripts/bench: one line on stderr at the first
// frame with the peak resident memory so far.
void ReportFirstFrame(QQuickWindow* window) {
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [connection] {
    QObject::disconnect(*connection);
    long peakKb = -1;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
      for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) peakKb = line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    std::fprintf(stderr, "tavikora_reader: first frame; peak-rss-kb=%ld\n", peakKb);
    std::fflush(stderr);
  });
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

  auto controller = std::make_unique<ViewController>();
  controller->window = window;
  const QString dataDir = AppLoader::resolveDataDir(project_.dataDir);
  if (!controller->loader.load(dataDir + QLatin1Char('/') + AppLoader::libraryFileName())) {
    error_ = controller->loader.errorString();
    return false;
  }
  controller->engine = std::make_unique<QQmlEngine>();
  viewController_ = std::move(controller);

  plugins_ = std::make_unique<PluginRegistry>();
  RegisterNativePlugins(plugins_.get());
  windowChannel_ = std::make_unique<MethodChannel>(&channels_, QString::fromLatin1(kWindowChannelName));
  windowChannel_->setMethodCallHandler([this](const MethodCall& call, std::shared_ptr<MethodReply> reply) {
    HandleWindowChannelCall(WindowHandle(), fullscreen_, call, reply);
  });

  AppHandoff handoff;
  handoff.engine = viewController_->engine.get();
  handoff.window = window;
  handoff.channels = &channels_;
  handoff.arguments = project_.entrypointArguments;
  const int rc = viewController_->loader.run(handoff);
  if (rc != 0 || window->contentItem()->childItems().isEmpty()) {
    error_ = QStringLiteral("the app could not create its root view (code %1)").arg(rc);
    return false;
  }
  AttachContent(window->contentItem()->childItems().constFirst());

  // The root view is complete (created and bound); show the window now so its
  // first frame is the app's, never an empty window.
  QMetaObject::invokeMethod(window, [this] { ShowMainWindow(); }, Qt::QueuedConnection);
  if (qEnvironmentVariableIsSet("TAVIKORA_TRACE_FIRST_FRAME")) ReportFirstFrame(window);
  return true;
}

void EngineWindow::BeforeDestroy() {
  windowChannel_.reset();
  channels_.removeHandler(QString::fromLatin1(kWindowChannelName));
  viewController_.reset();
  Win32Window::BeforeDestroy();
}

}  // namespace lk
