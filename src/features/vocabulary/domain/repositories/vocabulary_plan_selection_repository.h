#pragma once
// The plan the vocabulary home showed last, remembered on this machine.
#include <optional>

namespace lk {

class VocabularyPlanSelectionRepository {
 public:
  virtual ~VocabularyPlanSelectionRepository() = default;
  virtual std::optional<int> getSelectedPlanId() = 0;
  virtual void saveSelectedPlanId(int planId) = 0;
  virtual void clearSelectedPlanId() = 0;
};

}  // namespace lk
