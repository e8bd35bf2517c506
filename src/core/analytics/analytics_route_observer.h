#pragma once
// Turns the router's pushes, pops and replacements into page enter and leave
// reports. Routes named "home" are the main scaffold, whose tabs report
// through the tab operations of AnalyticsService; routes without a name are
// not reported.
#include "platform/router/router.h"

#include <QString>

#include <optional>

namespace lk {

class AnalyticsService;

class AnalyticsRouteObserver : public RouteObserver {
 public:
  explicit AnalyticsRouteObserver(AnalyticsService* service = nullptr);  // null: AnalyticsService::instance()

  void didPush(const RouteInfo& route, const RouteInfo* previous) override;
  void didPop(const RouteInfo& route, const RouteInfo* previous) override;
  void didReplace(const RouteInfo& newRoute, const RouteInfo& oldRoute) override;

  // The route name, "#" and the route's identity, so two pages of the same
  // route on the stack stay apart.
  static QString pageInstanceId(const RouteInfo& route);
  const std::optional<QString>& currentPageInstanceId() const { return currentPageInstanceId_; }

 private:
  AnalyticsService& service() const;
  void startRoute(const RouteInfo& route, const RouteInfo* previous);
  void endRoute(const RouteInfo& route, const QString& leaveType, const RouteInfo* next);

  AnalyticsService* service_;
  std::optional<QString> currentPageInstanceId_;
};

}  // namespace lk
