#include "features/bookshelf/data/datasources/banner_cache_service.h"

#include "platform/json/json_limits.h"

#include <QDebug>

#include "platform/storage/secure_store.h"

namespace lk {

QCoro::Task<std::optional<QString>> BannerCacheService::getBanners(QString position) {
  try {
    co_return co_await SecureStore::shared().read(cacheKey(position));
  } catch (const std::exception& error) {
    qWarning() << "banner cache: read failed:" << error.what();
  }
  co_return std::nullopt;
}

QCoro::Task<std::vector<Json>> BannerCacheService::getBannerList(QString position) {
  const std::optional<QString> text = co_await getBanners(position);
  if (!text || text->isEmpty()) co_return std::vector<Json>{};
  const Json json = parseOutsideJson(text->toUtf8());
  if (!json.is_array()) co_return std::vector<Json>{};
  co_return std::vector<Json>(json.begin(), json.end());
}

QCoro::Task<void> BannerCacheService::saveBanners(QString text, QString position) {
  try {
    co_await SecureStore::shared().write(cacheKey(position), text);
  } catch (const std::exception& error) {
    qWarning() << "banner cache: write failed:" << error.what();
  }
}

}  // namespace lk
