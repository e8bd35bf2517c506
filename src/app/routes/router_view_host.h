#pragma once
// Shows the router's stack in QML: full pages in a StackView, modal pages,
// dialogs and sheets in an overlay above it. RouterView.qml performs the view
// operations this host asks for and reports each created page back. A page
// closes itself by emitting `closeRequested(var result)`; a modal route
// (ModalRouteItem) is bound to the router and plays its exit before it goes.
#include "platform/router/router.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <map>

namespace lk {

class RouterViewHost : public QObject, public RouterHost {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Created by the app router")
  Q_PROPERTY(lk::Router* router READ router CONSTANT)

 public:
  // Transition kinds as QML sees them.
  enum Transition { Standard, SlideFromRight, SlideFromBottom, BottomPage, Modal, Dialog, Sheet };
  Q_ENUM(Transition)

  explicit RouterViewHost(Router* router, QObject* parent = nullptr);
  ~RouterViewHost() override;
  Router* router() const { return router_; }

  // Called by RouterView.qml once it made the page of an entry.
  Q_INVOKABLE void attached(int entryId, QQuickItem* page);
  // Called by RouterView.qml when it could not make the page of an entry: the
  // router drops the entry, which would otherwise sit unseen on top.
  Q_INVOKABLE void notShown(int entryId);
  // Called by RouterView.qml whenever its page stack starts or stops moving.
  // The stack swallows every press while it moves, and under load a slide
  // lasts seconds: presses go on to what is shown instead (RouterView.qml keeps
  // the pages that are not on top disabled meanwhile).
  Q_INVOKABLE void passPressesThrough(QQuickItem* pageStack);
  // Called by RouterView.qml when it is ready to show the stack.
  Q_INVOKABLE void viewReady();

  void showPush(RouteEntry& entry) override;
  void showPop(RouteEntry& entry) override;
  void showReplace(RouteEntry& entry, RouteEntry& old) override;
  void showReset(std::vector<RouteEntry*> entries) override;
  // Writes the page's new properties onto the page that stays.
  void showUpdate(RouteEntry& entry) override;

 Q_SIGNALS:
  void pushRequested(int entryId, const QUrl& component, const QVariantMap& properties, int transition);
  void popRequested(int entryId, int transition);
  void replaceRequested(int entryId, const QUrl& component, const QVariantMap& properties, int transition,
                        int oldEntryId, int oldTransition);
  void clearRequested();

 private:
  Q_SLOT void pageCloseRequested(const QVariant& result);
  static bool inOverlay(int transition);
  RouteEntry* find(int entryId) const;

  QPointer<Router> router_;
  bool ready_ = false;
};

}  // namespace lk
