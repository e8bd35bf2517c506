// Reading what a test's analytics channel recorded.
#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

namespace lk::test {

// The page's own views of `page`: they carry the resource; the route observer's entries do not.
inline int resourcePageViews(const std::vector<QVariantMap>& events, const QString& page) {
  int count = 0;
  for (const QVariantMap& event : events) {
    const QVariantMap properties = event.value(QStringLiteral("properties")).toMap();
    if (event.value(QStringLiteral("event")).toString() == QLatin1String("page_view") &&
        properties.value(QStringLiteral("page")).toString() == page && properties.contains(QStringLiteral("resource_id")))
      ++count;
  }
  return count;
}

}  // namespace lk::test
