#include "core/analytics/analytics_page_mapper.h"

namespace lk {

const AnalyticsPageMapper& AnalyticsPageMapper::instance() {
  static const AnalyticsPageMapper mapper;
  return mapper;
}

QString AnalyticsPageMapper::resolve(const std::optional<QString>& routeName,
                                     const std::optional<QString>& routePath) const {
  QString name = routeName ? routeName->trimmed() : QString();
  if (name.isEmpty()) name = routePath ? routePath->trimmed() : QString();
  if (name.isEmpty()) return QStringLiteral("unknown");
  if (name == QLatin1String("book-reader")) return QStringLiteral("reading");
  if (name == QLatin1String("video-player")) return QStringLiteral("video");
  if (name == QLatin1String("audio-player")) return QStringLiteral("audio");
  if (name == QLatin1String("membership-purchase")) return QStringLiteral("membership_purchase");
  return name.replace(QLatin1Char('-'), QLatin1Char('_'));
}

}  // namespace lk
