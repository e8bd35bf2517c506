#pragma once
// The main window hosting the QML engine: it loads the app library into the
// engine, registers the native services and answers the window channel.
#include "platform/channel/method_channel.h"
#include "runner/app_loader.h"
#include "runner/native_plugins.h"
#include "runner/win32_window.h"
#include "runner/window_channel.h"

#include <QQmlEngine>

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
  // Why AfterCreate failed, for the message on stderr.
  const QString& errorString() const { return error_; }

 protected:
  bool AfterCreate() override;
  void BeforeDestroy() override;

 private:
  // Owning it keeps the engine, the loaded app and its root view alive.
  struct ViewController;

  FullscreenState fullscreen_;
  std::unique_ptr<MethodChannel> windowChannel_;
  EngineProject project_;
  std::unique_ptr<ViewController> viewController_;
  MethodChannelRegistry channels_;
  std::unique_ptr<PluginRegistry> plugins_;
  QString error_;
};

}  // namespace lk
