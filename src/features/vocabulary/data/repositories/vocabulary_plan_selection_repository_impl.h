#pragma once
// The remembered plan as one integer under "vocabulary_last_selected_plan_id"
// in KeyValueStore::shared(). Nothing is caught: a value of another kind under
// the key makes the read throw VocabularyPlanSelectionException, and a write
// or removal the store refuses throws it too; the vocabulary controller
// decides what a failure means.
#include "features/vocabulary/domain/repositories/vocabulary_plan_selection_repository.h"

#include <stdexcept>

namespace lk {

class VocabularyPlanSelectionException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class VocabularyPlanSelectionRepositoryImpl : public VocabularyPlanSelectionRepository {
 public:
  static constexpr const char* kKey = "vocabulary_last_selected_plan_id";

  std::optional<int> getSelectedPlanId() override;
  void saveSelectedPlanId(int planId) override;
  void clearSelectedPlanId() override;
};

}  // namespace lk
