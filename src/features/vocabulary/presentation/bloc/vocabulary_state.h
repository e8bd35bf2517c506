#pragma once
// Stand-in state of the app-wide vocabulary controller: the plan asked for
// last, until the vocabulary home is built.
#include <optional>

namespace lk {

struct VocabularyState {
  std::optional<int> selectedPlanId;
  int refreshCount = 0;
  bool operator==(const VocabularyState&) const = default;
};

}  // namespace lk
