#include "shared/widgets/route_current_watcher.h"

#include "app/routes/app_router.h"

namespace lk {

class RouteCurrentWatcher::Observer : public RouteObserver {
 public:
  explicit Observer(RouteCurrentWatcher* owner) : owner_(owner) {}
  void didPush(const RouteInfo&, const RouteInfo*) override { owner_->update(); }
  void didPop(const RouteInfo&, const RouteInfo*) override { owner_->update(); }
  void didReplace(const RouteInfo&, const RouteInfo&) override { owner_->update(); }
  void didRemove(const RouteInfo&, const RouteInfo*) override { owner_->update(); }

 private:
  RouteCurrentWatcher* owner_;
};

RouteCurrentWatcher::RouteCurrentWatcher(QObject* parent)
    : QObject(parent), router_(&AppRouter::router()), observer_(std::make_unique<Observer>(this)) {
  router_->addObserver(observer_.get());
}

RouteCurrentWatcher::~RouteCurrentWatcher() {
  if (router_) router_->removeObserver(observer_.get());
}

void RouteCurrentWatcher::setTarget(QQuickItem* target) {
  if (target_ == target) return;
  target_ = target;
  Q_EMIT targetChanged();
  update();
}

void RouteCurrentWatcher::update() {
  bool current = true;
  if (router_ && target_) {
    const auto& stack = router_->stack();
    for (size_t index = 0; index < stack.size(); ++index) {
      QObject* view = stack[index]->view.data();
      if (view == nullptr) continue;
      bool holds = false;
      for (QQuickItem* item = target_; item != nullptr; item = item->parentItem()) {
        if (item == view) {
          holds = true;
          break;
        }
      }
      if (holds) {
        current = index + 1 == stack.size();
        break;
      }
    }
  }
  if (current == current_) return;
  current_ = current;
  Q_EMIT currentChanged();
}

}  // namespace lk
