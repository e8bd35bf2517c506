#include "shared/web_view/web_engine_bridge.h"

#include "platform/host/sibling_library.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QThread>

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace lk {

namespace {

// Makes Qt's global share context, once, before the engine's libraries load
// (the engine reads it when it starts), sharing with the window's scene graph
// context: a context shares with every context its share context shares with,
// so the window's textures and the engine's are one group, as with Qt's own.
// On the UI thread.
void prepareWebEngineShareContext() {
  if (qt_gl_global_share_context() || !qApp || QThread::currentThread() != qApp->thread()) return;
  QOpenGLContext* sceneGraphContext = nullptr;
  for (QWindow* window : QGuiApplication::topLevelWindows()) {
    auto* quick = qobject_cast<QQuickWindow*>(window);
    if (!quick || !quick->rendererInterface()) continue;
    sceneGraphContext = static_cast<QOpenGLContext*>(
        quick->rendererInterface()->getResource(quick, QSGRendererInterface::OpenGLContextResource));
    if (sceneGraphContext) break;
  }
  // Without a drawn window (tests on the offscreen platform) it is what Qt
  // would have made at start.
  static QOpenGLContext* context = nullptr;
  context = new QOpenGLContext;
  context->setFormat(sceneGraphContext ? sceneGraphContext->format() : QSurfaceFormat::defaultFormat());
  if (sceneGraphContext) context->setShareContext(sceneGraphContext);
  context->create();
  qt_gl_set_global_share_context(context);
  // As Qt does for its own: other parts of Qt read the attribute.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // Goes after the engine, which stops in a routine added after this one.
  qAddPostRoutine([] {
    if (qt_gl_global_share_context() == context) qt_gl_set_global_share_context(nullptr);
    delete context;
    context = nullptr;
  });
}

}  // namespace

QString WebEngineBridge::libraryPath() { return siblingLibraryPath(QStringLiteral("web_engine")); }

WebEngineBridge* WebEngineBridge::instance(QString* error) {
  // The engine looks for the scene graph's share group when it loads (it stays
  // for the process: the engine cannot be unloaded once it ran).
  prepareWebEngineShareContext();
  return siblingBridge<WebEngineBridge>(QStringLiteral("web_engine"), kWebEngineBridgeEntrySymbol, error);
}

}  // namespace lk
