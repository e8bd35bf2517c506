// tavikora_reader: opens the main window, starts the engine with the app
// library from the folder "data" beside the program and runs until closed.
#include "runner/command_line.h"
#include "runner/engine_window.h"
#include "runner/program_identity.h"

#include "platform/host/allocator.h"
#include "platform/host/text_rendering.h"
#include "platform/host/web_engine_setup.h"

#include <QGuiApplication>

#include <cstdio>

#ifdef _WIN32
#include "runner/windows_services.h"
#endif

namespace {

void ReportStartFailure(const QString& error) {
  std::fprintf(stderr, "tavikora_reader: cannot start: %s\n",
               qUtf8Printable(error.isEmpty() ? QStringLiteral("the window could not be created") : error));
}

}  // namespace

int main(int argc, char** argv) {
  lk::configureAllocator();
#ifdef _WIN32
  lk::OpenDebugConsole();
  lk::InitializeCom();
#endif
  // The web engine must be set up before the application object exists; its
  // libraries load only with the first web page. This also makes Qt Quick
  // draw with OpenGL, as the video picture needs.
  lk::prepareWebEngineBeforeApplication();
  lk::useNativeTextRendering();
  // The video picture is drawn by libmpv through OpenGL, in the scene graph's
  // own context and on the UI thread (the player frees its render context
  // there): both must be chosen before the first window exists.
  if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP")) qputenv("QSG_RENDER_LOOP", "basic");
  QGuiApplication application(argc, argv);
  lk::ApplyProgramIdentity();
  QGuiApplication::setQuitOnLastWindowClosed(false);  // the window's own close handling ends the loop

  lk::EngineProject project;
  project.dataDir = QStringLiteral("data");
  project.entrypointArguments = lk::CollectCommandLineArguments(argc, argv);

  int exitCode = 1;
  {
    lk::EngineWindow window(project);
    if (window.OpenWindow(QStringLiteral("岫禾分级阅读"), {10, 10}, {1280, 720})) {
      // The window shows its start-up view now; the app starts inside the
      // loop, and a failure there closes the window and ends it with 1.
      window.SetQuitWhenClosed(true);
      exitCode = QGuiApplication::exec();
#ifdef _WIN32
      lk::UninitializeCom();
#endif
      if (exitCode != 0) ReportStartFailure(window.errorString());
    } else {
      ReportStartFailure(window.errorString());
    }
  }
  return exitCode;
}
