#include "features/search/data/repositories/search_category_guide_repository.h"

#include "platform/storage/key_value_store.h"

namespace lk {

std::optional<bool> SearchCategoryGuideRepository::isCompleted() const {
  KeyValueStore& store = KeyValueStore::shared();
  if (!store.readable()) return std::nullopt;
  return store.getBool(QString::fromLatin1(kKey)).value_or(false);
}

bool SearchCategoryGuideRepository::complete() { return KeyValueStore::shared().setBool(QString::fromLatin1(kKey), true); }

}  // namespace lk
