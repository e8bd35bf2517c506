#pragma once
// The bookshelf home cache on the key-value store, under
// "bookshelf_home_config_v1:" + scope hash + ":" + configuration key. Entries
// never expire and are never removed; each scope has its own.
#include "features/bookshelf/data/datasources/bookshelf_home_config_cache.h"

namespace lk {

class KeyValueStore;

class SharedPreferencesBookshelfHomeConfigCache : public BookshelfHomeConfigCache {
 public:
  // The app's key-value store unless one is given (it must outlive the cache).
  explicit SharedPreferencesBookshelfHomeConfigCache(KeyValueStore* store = nullptr);

  static QString storageKey(const QString& scopeHash, const QString& configKey);

  QCoro::Task<std::optional<Json>> read(QString scopeHash, QString configKey) override;
  // Raises std::runtime_error "书架配置缓存保存失败" when the store refuses the write.
  QCoro::Task<void> write(QString scopeHash, QString configKey, Json region) override;

 private:
  KeyValueStore& store() const;

  KeyValueStore* store_;
};

}  // namespace lk
