#include "core/analytics/analytics_route_observer.h"

#include "core/analytics/analytics_page_mapper.h"
#include "core/analytics/analytics_service.h"

namespace lk {

namespace {

const QString kHome = QStringLiteral("home");

std::optional<QString> routeName(const std::optional<ObservedRoute>& route) {
  if (!route || route->name.isEmpty()) return std::nullopt;
  return route->name;
}

bool isHome(const std::optional<ObservedRoute>& route) { return routeName(route) == kHome; }

// The page name of a neighbouring route; none for the scaffold or no name.
std::optional<QString> neighbourPage(const std::optional<ObservedRoute>& route) {
  const auto name = routeName(route);
  if (!name || *name == kHome) return std::nullopt;
  return AnalyticsPageMapper::instance().resolve(name);
}

}  // namespace

AnalyticsRouteObserver::AnalyticsRouteObserver(AnalyticsService* service) : service_(service) {}

AnalyticsService& AnalyticsRouteObserver::service() const {
  return service_ != nullptr ? *service_ : AnalyticsService::instance();
}

QString AnalyticsRouteObserver::pageInstanceId(const ObservedRoute& route) {
  return route.name + QLatin1Char('#') + QString::number(static_cast<qulonglong>(route.identity));
}

void AnalyticsRouteObserver::didPush(const ObservedRoute& route, const std::optional<ObservedRoute>& previousRoute) {
  if (route.name.isEmpty()) return;
  if (isHome(previousRoute)) service().endCurrentTabPage();
  if (previousRoute) endRoute(*previousRoute, QStringLiteral("push"), route);
  startRoute(route, previousRoute);
}

void AnalyticsRouteObserver::didPop(const ObservedRoute& route, const std::optional<ObservedRoute>& previousRoute) {
  if (route.name.isEmpty()) return;
  endRoute(route, QStringLiteral("pop"), previousRoute);
  if (previousRoute) startRoute(*previousRoute, route);
  if (isHome(previousRoute)) service().resumeCurrentTabPage();
}

void AnalyticsRouteObserver::didReplace(const std::optional<ObservedRoute>& newRoute,
                                        const std::optional<ObservedRoute>& oldRoute) {
  if (!routeName(newRoute) && !routeName(oldRoute)) return;
  if (isHome(oldRoute) && !isHome(newRoute)) service().endCurrentTabPage();
  if (oldRoute) endRoute(*oldRoute, QStringLiteral("replace"), newRoute);
  if (newRoute) startRoute(*newRoute, oldRoute);
  if (isHome(newRoute)) service().resumeCurrentTabPage();
}

void AnalyticsRouteObserver::startRoute(const ObservedRoute& route, const std::optional<ObservedRoute>& previousRoute) {
  if (route.name.isEmpty() || route.name == kHome) return;
  const QString instanceId = pageInstanceId(route);
  if (currentPageInstanceId_ == instanceId) return;
  currentPageInstanceId_ = instanceId;
  const QString pageName = AnalyticsPageMapper::instance().resolve(route.name);
  service().enterPage(pageName, instanceId, route.name, route.name, neighbourPage(previousRoute),
                      routeName(previousRoute));
}

void AnalyticsRouteObserver::endRoute(const ObservedRoute& route, const QString& leaveType,
                                      const std::optional<ObservedRoute>& nextRoute) {
  if (route.name.isEmpty() || route.name == kHome) return;
  const QString instanceId = pageInstanceId(route);
  if (currentPageInstanceId_ == instanceId) currentPageInstanceId_.reset();
  service().leavePage(leaveType, neighbourPage(nextRoute), routeName(nextRoute),
                      AnalyticsPageMapper::instance().resolve(route.name), instanceId, route.name, route.name);
}

}  // namespace lk
