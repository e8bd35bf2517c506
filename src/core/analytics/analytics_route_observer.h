#pragma once
// Turns the router's pushes, pops and replacements into page enter and leave
// reports. Routes named "home" are the main scaffold, whose tabs report
// through the tab operations of AnalyticsService.
#include <QString>

#include <cstdint>
#include <optional>

namespace lk {

class AnalyticsService;

// What the observer needs of a route: its name (empty when it has none) and
// the identity of the route object, so two pages of the same route on the
// stack stay apart.
struct ObservedRoute {
  QString name;
  std::uintptr_t identity = 0;
};

class AnalyticsRouteObserver {
 public:
  explicit AnalyticsRouteObserver(AnalyticsService* service = nullptr);  // null: AnalyticsService::instance()

  void didPush(const ObservedRoute& route, const std::optional<ObservedRoute>& previousRoute);
  void didPop(const ObservedRoute& route, const std::optional<ObservedRoute>& previousRoute);
  void didReplace(const std::optional<ObservedRoute>& newRoute, const std::optional<ObservedRoute>& oldRoute);

  // The route name followed by "#" and the route object's identity.
  static QString pageInstanceId(const ObservedRoute& route);
  const std::optional<QString>& currentPageInstanceId() const { return currentPageInstanceId_; }

 private:
  AnalyticsService& service() const;
  void startRoute(const ObservedRoute& route, const std::optional<ObservedRoute>& previousRoute);
  void endRoute(const ObservedRoute& route, const QString& leaveType, const std::optional<ObservedRoute>& nextRoute);

  AnalyticsService* service_;
  std::optional<QString> currentPageInstanceId_;
};

}  // namespace lk
