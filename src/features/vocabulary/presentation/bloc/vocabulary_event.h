#pragma once
// Events of the app-wide vocabulary controller. The page sends loadData once
// and sessionChanged on every delivered sign-in change; the page, the shell
// and my word books sheet send the others.
#include <optional>
#include <variant>

namespace lk {

// The page's first load (no sender names a preferred plan; it is not used).
struct VocabularyLoadDataEvent {
  std::optional<int> preferredPlanId;
  bool operator==(const VocabularyLoadDataEvent&) const = default;
};

// Reloads the plan list, keeping a shown list while it runs; the preferred
// plan outranks every other candidate when it is listed.
struct VocabularyRefreshEvent {
  std::optional<int> preferredPlanId;
  bool operator==(const VocabularyRefreshEvent&) const = default;
};

// Another account (or none): forgets the remembered plan, then loads.
struct VocabularySessionChangedEvent {
  bool operator==(const VocabularySessionChangedEvent&) const = default;
};

// Shows a listed plan (before the first list: the plan the next load prefers).
struct VocabularySelectPlanEvent {
  int planId = 0;
  bool operator==(const VocabularySelectPlanEvent&) const = default;
};

struct VocabularyDeletePlanEvent {
  int planId = 0;
  bool operator==(const VocabularyDeletePlanEvent&) const = default;
};

using VocabularyEvent = std::variant<VocabularyLoadDataEvent, VocabularyRefreshEvent, VocabularySessionChangedEvent,
                                     VocabularySelectPlanEvent, VocabularyDeletePlanEvent>;

}  // namespace lk
