#include "features/bookshelf/data/datasources/shared_preferences_bookshelf_home_config_cache.h"

#include "platform/json/json_limits.h"

#include <stdexcept>

#include "platform/storage/key_value_store.h"

namespace lk {

SharedPreferencesBookshelfHomeConfigCache::SharedPreferencesBookshelfHomeConfigCache(KeyValueStore* store)
    : store_(store) {}

KeyValueStore& SharedPreferencesBookshelfHomeConfigCache::store() const {
  return store_ ? *store_ : KeyValueStore::shared();
}

QString SharedPreferencesBookshelfHomeConfigCache::storageKey(const QString& scopeHash, const QString& configKey) {
  return QStringLiteral("bookshelf_home_config_v1:") + scopeHash + QLatin1Char(':') + configKey;
}

QCoro::Task<std::optional<Json>> SharedPreferencesBookshelfHomeConfigCache::read(QString scopeHash, QString configKey) {
  const auto text = store().getString(storageKey(scopeHash, configKey));
  if (!text) co_return std::nullopt;
  const Json json = parseOutsideJson(text->toUtf8());
  if (!json.is_object()) co_return std::nullopt;
  co_return json;
}

QCoro::Task<void> SharedPreferencesBookshelfHomeConfigCache::write(QString scopeHash, QString configKey, Json region) {
  if (!store().setString(storageKey(scopeHash, configKey), QString::fromUtf8(dumpJson(region)))) {
    throw std::runtime_error("书架配置缓存保存失败");
  }
  co_return;
}

}  // namespace lk
