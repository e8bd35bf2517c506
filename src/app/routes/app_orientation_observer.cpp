#include "app/routes/app_orientation_observer.h"

#include "platform/frame/frame_scheduler.h"

#include <QDebug>

#include <algorithm>

namespace lk {

AppOrientationObserver::AppOrientationObserver(std::function<QSizeF()> viewSize, FrameScheduler* frames,
                                               PreferredOrientations* platform)
    : viewSize_(std::move(viewSize)),
      frames_(frames),
      platform_(platform),
      self_(std::make_shared<AppOrientationObserver*>(this)) {}

AppOrientationObserver::~AppOrientationObserver() { *self_ = nullptr; }

AppOrientationObserver::Orientations AppOrientationObserver::defaultOrientations() {
  return {DeviceOrientation::portraitUp, DeviceOrientation::portraitDown, DeviceOrientation::landscapeLeft,
          DeviceOrientation::landscapeRight};
}

FrameScheduler& AppOrientationObserver::frames() const {
  return frames_ != nullptr ? *frames_ : FrameScheduler::shared();
}

PreferredOrientations& AppOrientationObserver::platform() const {
  return platform_ != nullptr ? *platform_ : PreferredOrientations::shared();
}

void AppOrientationObserver::didPush(const RouteInfo& route, const RouteInfo* previous) {
  auto at = routes_.begin();
  if (previous != nullptr) {
    auto found = std::find_if(routes_.begin(), routes_.end(), [&](const RouteInfo& r) { return r.id == previous->id; });
    if (found != routes_.end()) at = found + 1;
  }
  routes_.insert(at, route);
  scheduleUpdate();
}

void AppOrientationObserver::didPop(const RouteInfo& route, const RouteInfo* previous) { didRemove(route, previous); }

void AppOrientationObserver::didRemove(const RouteInfo& route, const RouteInfo*) {
  remove(route.id);
  scheduleUpdate();
}

void AppOrientationObserver::didReplace(const RouteInfo& newRoute, const RouteInfo& oldRoute) {
  auto found = std::find_if(routes_.begin(), routes_.end(), [&](const RouteInfo& r) { return r.id == oldRoute.id; });
  if (found != routes_.end()) {
    pageOrientations_.erase(oldRoute.id);
    *found = newRoute;
  } else {
    routes_.insert(routes_.begin(), newRoute);
  }
  scheduleUpdate();
}

void AppOrientationObserver::remove(int routeId) {
  routes_.erase(std::remove_if(routes_.begin(), routes_.end(), [&](const RouteInfo& r) { return r.id == routeId; }),
                routes_.end());
  pageOrientations_.erase(routeId);  // the wish goes with its route
}

void AppOrientationObserver::setPageOrientations(int routeId, Orientations orientations) {
  auto found = pageOrientations_.find(routeId);
  if (found != pageOrientations_.end() && found->second == orientations) return;
  pageOrientations_[routeId] = std::move(orientations);
  scheduleUpdate();
}

void AppOrientationObserver::scheduleUpdate() {
  if (updateScheduled_) return;
  updateScheduled_ = true;
  std::weak_ptr<AppOrientationObserver*> weak = self_;
  frames().addPostFrameCallback([weak] {
    auto self = weak.lock();
    if (!self || *self == nullptr) return;
    (*self)->updateScheduled_ = false;
    (*self)->updateOrientation();
  });
  frames().scheduleFrame();
}

void AppOrientationObserver::updateOrientation() {
  if (!viewSize_) return;
  auto visible = std::find_if(routes_.rbegin(), routes_.rend(), [](const RouteInfo& r) { return r.kind == RouteKind::Page; });
  if (visible == routes_.rend()) return;
  const QSizeF size = viewSize_();
  if (size.width() <= 0 || size.height() <= 0) return;
  auto wish = pageOrientations_.find(visible->id);
  Orientations target = wish != pageOrientations_.end() ? wish->second : defaultOrientations();
  if (lastRequested_ == target) return;
  lastRequested_ = target;
  requestOrientation(std::move(target));
}

QCoro::Task<> AppOrientationObserver::requestOrientation(Orientations orientations) {
  std::weak_ptr<AppOrientationObserver*> weak = self_;
  PreferredOrientations& target = platform();
  try {
    co_await target.set(orientations);
  } catch (const OrientationPlatformError& error) {
    auto self = weak.lock();
    // Forget it, so the next update asks again.
    if (self && *self != nullptr && (*self)->lastRequested_ == orientations) (*self)->lastRequested_.reset();
    qWarning().noquote() << QStringLiteral("设置页面屏幕方向失败: ") + QString::fromUtf8(error.what());
  }
}

}  // namespace lk
