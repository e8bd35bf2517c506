#pragma once
// The banners last received for a position, kept in the secure store under
// "banner_cache_" + position ("banner_cache_resource_page"): the JSON text of
// an array of banner objects, in the order the service sent them. Static
// operations over the app's secure store; no state of its own.
#include <QCoroTask>
#include <QString>

#include <optional>
#include <vector>

#include "platform/json/json_reader.h"

namespace lk {

class BannerCacheService {
 public:
  static inline const QString resourcePage = QStringLiteral("resource_page");

  static QString cacheKey(const QString& position) { return QStringLiteral("banner_cache_") + position; }

  // The stored text, or none; a read error counts as none.
  static QCoro::Task<std::optional<QString>> getBanners(QString position = resourcePage);
  // The stored array's elements; nothing stored, an empty text, a text that is
  // not JSON or JSON that is not an array give an empty list.
  static QCoro::Task<std::vector<Json>> getBannerList(QString position = resourcePage);
  // Stores the text; a write error is swallowed.
  static QCoro::Task<void> saveBanners(QString text, QString position = resourcePage);
};

}  // namespace lk
