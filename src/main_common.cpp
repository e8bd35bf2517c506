#include "main_common.h"

#include "core/services/app_host.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace lk {

bool runRootView(const AppHandoff& handoff) {
  if (handoff.engine == nullptr || handoff.window == nullptr) return false;
  QQmlEngine* engine = handoff.engine;
  engine->addImportPath(QStringLiteral("qrc:/"));
  QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Tavikora/Lanternkit.qml")));
  QObject* created = component.create();
  auto* root = qobject_cast<QQuickItem*>(created);
  if (root == nullptr) {
    for (const QQmlError& error : component.errors()) qWarning().noquote() << error.toString();
    delete created;
    return false;
  }
  root->setParent(handoff.window->contentItem());
  root->setParentItem(handoff.window->contentItem());
  // The root view always covers the window, whatever its size becomes.
  QQuickItem* content = handoff.window->contentItem();
  QObject::connect(content, &QQuickItem::widthChanged, root, [root, content] { root->setWidth(content->width()); });
  QObject::connect(content, &QQuickItem::heightChanged, root, [root, content] { root->setHeight(content->height()); });
  root->setSize(content->size());
  return true;
}

int mainCommon(const AppHandoff& handoff) {
  AppHost::install(handoff);
  return runRootView(handoff) ? 0 : 1;
}

}  // namespace lk
