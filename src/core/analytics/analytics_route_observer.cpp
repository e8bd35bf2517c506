#include "core/analytics/analytics_route_observer.h"

#include "core/analytics/analytics_page_mapper.h"
#include "core/analytics/analytics_service.h"

namespace lk {

namespace {

const QString kHome = QStringLiteral("home");

std::optional<QString> routeName(const RouteInfo* route) {
  if (route == nullptr || route->name.isEmpty()) return std::nullopt;
  return route->name;
}

bool isHome(const RouteInfo* route) { return routeName(route) == kHome; }

// The page name of a neighbouring route; none for the scaffold or no name.
std::optional<QString> neighbourPage(const RouteInfo* route) {
  const auto name = routeName(route);
  if (!name || *name == kHome) return std::nullopt;
  return AnalyticsPageMapper::instance().resolve(name);
}

}  // namespace

AnalyticsRouteObserver::AnalyticsRouteObserver(AnalyticsService* service) : service_(service) {}

AnalyticsService& AnalyticsRouteObserver::service() const {
  return service_ != nullptr ? *service_ : AnalyticsService::instance();
}

QString AnalyticsRouteObserver::pageInstanceId(const RouteInfo& route) {
  return route.name + QLatin1Char('#') + QString::number(route.id);
}

void AnalyticsRouteObserver::didPush(const RouteInfo& route, const RouteInfo* previous) {
  if (route.name.isEmpty()) return;
  if (isHome(previous)) service().endCurrentTabPage();
  if (previous != nullptr) endRoute(*previous, QStringLiteral("push"), &route);
  startRoute(route, previous);
}

void AnalyticsRouteObserver::didPop(const RouteInfo& route, const RouteInfo* previous) {
  if (route.name.isEmpty()) return;
  endRoute(route, QStringLiteral("pop"), previous);
  if (previous != nullptr) startRoute(*previous, &route);
  if (isHome(previous)) service().resumeCurrentTabPage();
}

void AnalyticsRouteObserver::didReplace(const RouteInfo& newRoute, const RouteInfo& oldRoute) {
  if (newRoute.name.isEmpty() && oldRoute.name.isEmpty()) return;
  if (isHome(&oldRoute) && !isHome(&newRoute)) service().endCurrentTabPage();
  endRoute(oldRoute, QStringLiteral("replace"), &newRoute);
  startRoute(newRoute, &oldRoute);
  if (isHome(&newRoute)) service().resumeCurrentTabPage();
}

void AnalyticsRouteObserver::startRoute(const RouteInfo& route, const RouteInfo* previous) {
  if (route.name.isEmpty() || route.name == kHome) return;
  const QString instanceId = pageInstanceId(route);
  if (currentPageInstanceId_ == instanceId) return;
  currentPageInstanceId_ = instanceId;
  const QString pageName = AnalyticsPageMapper::instance().resolve(route.name);
  service().enterPage(pageName, instanceId, route.name, route.name, neighbourPage(previous), routeName(previous));
}

void AnalyticsRouteObserver::endRoute(const RouteInfo& route, const QString& leaveType, const RouteInfo* next) {
  if (route.name.isEmpty() || route.name == kHome) return;
  const QString instanceId = pageInstanceId(route);
  if (currentPageInstanceId_ == instanceId) currentPageInstanceId_.reset();
  service().leavePage(leaveType, neighbourPage(next), routeName(next),
                      AnalyticsPageMapper::instance().resolve(route.name), instanceId, route.name, route.name);
}

}  // namespace lk
