#include "features/settings/data/datasources/bookshelf_layout_local_data_source.h"

#include "platform/storage/key_value_store.h"

namespace lk {

QCoro::Task<std::optional<QString>> SharedPreferencesBookshelfLayoutLocalDataSource::read() {
  co_return KeyValueStore::shared().getString(QString::fromLatin1(kKey));
}

QCoro::Task<bool> SharedPreferencesBookshelfLayoutLocalDataSource::write(QString value) {
  co_return KeyValueStore::shared().setString(QString::fromLatin1(kKey), value);
}

}  // namespace lk
