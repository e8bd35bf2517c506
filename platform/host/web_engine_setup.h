#pragma once
// What the web engine needs before the application object exists, done
// without loading the engine: its libraries load only with the first web page
// (src/shared/widgets/web_engine_bridge.h). The engine draws through OpenGL
// contexts shared with the scene graph's, so the application must make a
// shared context (an attribute read when it is constructed) and Qt Quick must
// draw with OpenGL.
#include <QCoreApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace lk {

inline void prepareWebEngineBeforeApplication() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}

}  // namespace lk
