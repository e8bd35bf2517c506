#include "app/routes/router_view_host.h"

#include "shared/widgets/modal_route_item.h"

namespace lk {

RouterViewHost::RouterViewHost(Router* router, QObject* parent) : QObject(parent), router_(router) {}

// The router outlives a root view that goes away (tests make several).
RouterViewHost::~RouterViewHost() {
  if (router_ && ready_) router_->setHost(nullptr);
}

bool RouterViewHost::inOverlay(int transition) {
  return transition == Modal || transition == Dialog || transition == Sheet;
}

RouteEntry* RouterViewHost::find(int entryId) const {
  if (!router_) return nullptr;
  for (const auto& entry : router_->stack())
    if (entry->info.id == entryId) return entry.get();
  return nullptr;
}

void RouterViewHost::viewReady() {
  ready_ = true;
  if (router_) router_->setHost(this);
}

void RouterViewHost::notShown(int entryId) {
  if (router_) router_->dropUnshown(entryId);
}

void RouterViewHost::passPressesThrough(QQuickItem* pageStack) {
  if (pageStack) pageStack->setFiltersChildMouseEvents(false);
}

void RouterViewHost::attached(int entryId, QQuickItem* page) {
  RouteEntry* entry = find(entryId);
  if (entry == nullptr || page == nullptr) return;
  entry->view = page;
  // Modal routes close themselves and ask whether they are on top.
  if (auto* modal = qobject_cast<ModalRouteItem*>(page)) modal->attach(router_);
  // A page that declares `signal closeRequested(var result)` is popped with that result.
  if (page->metaObject()->indexOfSignal("closeRequested(QVariant)") >= 0)
    connect(page, SIGNAL(closeRequested(QVariant)), this, SLOT(pageCloseRequested(QVariant)));
  if (entry->page.onCreated) entry->page.onCreated(page);
}

void RouterViewHost::pageCloseRequested(const QVariant& result) {
  if (router_) router_->popPage(sender(), result);
}

void RouterViewHost::showPush(RouteEntry& entry) {
  if (!ready_) return;
  Q_EMIT pushRequested(entry.info.id, entry.page.component, entry.page.properties,
                       static_cast<int>(entry.page.transition));
}

void RouterViewHost::showPop(RouteEntry& entry) {
  if (!ready_) return;
  Q_EMIT popRequested(entry.info.id, static_cast<int>(entry.page.transition));
}

void RouterViewHost::showReplace(RouteEntry& entry, RouteEntry& old) {
  if (!ready_) return;
  Q_EMIT replaceRequested(entry.info.id, entry.page.component, entry.page.properties,
                          static_cast<int>(entry.page.transition), old.info.id, static_cast<int>(old.page.transition));
}

void RouterViewHost::showReset(std::vector<RouteEntry*> entries) {
  if (!ready_) return;
  Q_EMIT clearRequested();
  for (RouteEntry* entry : entries) showPush(*entry);
}

void RouterViewHost::showUpdate(RouteEntry& entry) {
  if (!ready_ || !entry.view) return;
  for (auto it = entry.page.properties.cbegin(); it != entry.page.properties.cend(); ++it)
    entry.view->setProperty(it.key().toUtf8().constData(), it.value());
}

}  // namespace lk
