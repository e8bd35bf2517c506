#pragma once
// What the web engine needs, done without loading the engine: its libraries
// load only with the first web page (src/shared/web_view/web_engine_bridge.h).
//
// The engine draws through OpenGL contexts in the scene graph's share group,
// so Qt Quick must draw with OpenGL (chosen before the application object
// exists), and the engine finds that group through Qt's global share context.
// Qt makes that context when the application starts if asked to
// (Qt::AA_ShareOpenGLContexts), and every start then paid 2.5 MiB of driver
// memory for a context only web pages use. It is made when the engine loads
// instead (WebEngineBridge::instance), sharing with the window's scene graph
// context.
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace lk {

inline void prepareWebEngineBeforeApplication() { QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL); }

// Whether the process was set up for the engine (prepareWebEngineBeforeApplication).
inline bool webEngineWasPrepared() { return QQuickWindow::graphicsApi() == QSGRendererInterface::OpenGL; }

}  // namespace lk
