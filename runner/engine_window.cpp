#include "runner/engine_window.h"

#include <QDir>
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
  return true;
}

void EngineWindow::BeforeDestroy() {
  windowChannel_.reset();
  channels_.removeHandler(QString::fromLatin1(kWindowChannelName));
  viewController_.reset();
  Win32Window::BeforeDestroy();
}

}  // namespace lk
