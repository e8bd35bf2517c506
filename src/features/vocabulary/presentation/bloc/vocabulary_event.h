#pragma once
// Stand-in events of the app-wide vocabulary controller until the
// vocabulary home is built: the two the shell sends.
#include <optional>
#include <variant>

namespace lk {

// Reloads the plan list, selecting the preferred plan when given.
struct VocabularyRefreshEvent {
  std::optional<int> preferredPlanId;
  bool operator==(const VocabularyRefreshEvent&) const = default;
};

// Selects a loaded plan.
struct VocabularySelectPlanEvent {
  int planId = 0;
  bool operator==(const VocabularySelectPlanEvent&) const = default;
};

using VocabularyEvent = std::variant<VocabularyRefreshEvent, VocabularySelectPlanEvent>;

}  // namespace lk
