#include "features/vocabulary/data/repositories/vocabulary_plan_selection_repository_impl.h"

#include "platform/storage/key_value_store.h"

#include <limits>

namespace lk {

namespace {
QString planSelectionKey() { return QString::fromLatin1(VocabularyPlanSelectionRepositoryImpl::kKey); }
}  // namespace

std::optional<int> VocabularyPlanSelectionRepositoryImpl::getSelectedPlanId() {
  KeyValueStore& store = KeyValueStore::shared();
  const QString key = planSelectionKey();
  const auto kind = store.kindOf(key);
  if (kind == KeyValueStore::Kind::None) return std::nullopt;
  const auto value = store.getInt(key);
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
    throw VocabularyPlanSelectionException("the remembered plan is not an integer");
  return int(*value);
}

void VocabularyPlanSelectionRepositoryImpl::saveSelectedPlanId(int planId) {
  if (!KeyValueStore::shared().setInt(planSelectionKey(), planId))
    throw VocabularyPlanSelectionException("the remembered plan could not be written");
}

void VocabularyPlanSelectionRepositoryImpl::clearSelectedPlanId() {
  if (!KeyValueStore::shared().remove(planSelectionKey()))
    throw VocabularyPlanSelectionException("the remembered plan could not be removed");
}

}  // namespace lk
