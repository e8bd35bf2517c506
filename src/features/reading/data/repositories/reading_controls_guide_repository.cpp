#include "features/reading/data/repositories/reading_controls_guide_repository.h"

#include "platform/storage/key_value_store.h"

#include <stdexcept>

namespace lk {

KeyValueStore& ReadingControlsGuideRepository::store() const { return store_ ? *store_ : KeyValueStore::shared(); }

QCoro::Task<bool> ReadingControlsGuideRepository::isCompleted() const {
  co_return store().getBool(kKey).value_or(false);
}

QCoro::Task<void> ReadingControlsGuideRepository::complete() const {
  if (!store().setBool(kKey, true)) throw std::runtime_error("the controls guide flag could not be stored");
  co_return;
}

}  // namespace lk
