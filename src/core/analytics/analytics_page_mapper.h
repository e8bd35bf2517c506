#pragma once
// Analytics page names of routes.
#include <QString>

#include <optional>

namespace lk {

class AnalyticsPageMapper {
 public:
  static const AnalyticsPageMapper& instance();

  // The route name trimmed, else the route path trimmed, else "unknown";
  // then a few fixed names, else every "-" becomes "_".
  QString resolve(const std::optional<QString>& routeName, const std::optional<QString>& routePath = {}) const;
};

}  // namespace lk
