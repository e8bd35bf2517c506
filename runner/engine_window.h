#pragma once
// The main window hosting the QML engine. It appears at once with the
// program's own start-up view; after that view's first frame it loads the app
// library into the engine, registers the native services, opens the window
// channel and starts the app, whose root view replaces the start-up view once
// the app's start-up has made it.
#include "platform/channel/method_channel.h"
#include "runner/app_loader.h"
#include "runner/native_plugins.h"
#include "runner/tv_install_channel.h"
#include "runner/win32_window.h"
#include "runner/window_channel.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>
#include <string>
#include <vector>


namespace lk {

// What the engine is started with: the data folder (relative folders resolve
// against the program's own folder) and the app's entry-point arguments.
struct EngineProject {
  QString dataDir = QStringLiteral("data");
  std::string entrypoint;  // empty: the library's default entry
  std::vector<std::string> entrypointArguments;
};

class EngineWindow : public Win32Window {
 public:
  explicit EngineWindow(EngineProject project);
  ~EngineWindow() override;

  MethodChannelRegistry& channels() { return channels_; }
  const PluginRegistry* plugins() const { return plugins_.get(); }
  bool isFullscreen() const { return fullscreen_.fullscreen; }
  // Why the start failed, for the message on stderr.
  const QString& errorString() const { return error_; }
  // Shown until the root view replaces it; null afterwards.
  QQuickItem* startupView() const { return startupView_; }
  // The app's root view fills the window.
  bool isAppRunning() const { return stage_ == Stage::Running; }

 protected:
  bool AfterCreate() override;
  void BeforeDestroy() override;
  void OnClosed() override;

 private:
  // Owning it keeps the engine, the loaded app and its root view alive.
  struct ViewController;
  // Carries the app's report back to this window, or to nobody once it is gone.
  struct StartupLink;

  enum class Stage {
    WaitingForFirstFrame,  // the start-up view is on its way to the screen
    Starting,              // the app's start-up runs
    Stopping,              // closed during the start-up: waiting for the app to stop
    Running,               // the root view is in place
    Ended,
  };

  void StartEngine();
  void OnStartupFinished(int result);
  void FailStartup(const QString& error);
  static void StartupFinished(void* context, int result);

  FullscreenState fullscreen_;
  std::unique_ptr<MethodChannel> windowChannel_;
  std::unique_ptr<TvInstallNativeService> tvInstall_;
  EngineProject project_;
  std::unique_ptr<ViewController> viewController_;
  MethodChannelRegistry channels_;
  std::unique_ptr<PluginRegistry> plugins_;
  QString error_;
  Stage stage_ = Stage::WaitingForFirstFrame;
  QPointer<QQuickItem> startupView_;
  // Queued start-up work runs through it; destroying it drops what is left.
  std::unique_ptr<QObject> startupReceiver_;
};

}  // namespace lk
