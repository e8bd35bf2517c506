#pragma once
// The extra of "/free-practice-word-selection": the mode tapped on the
// vocabulary page and the plan selected there, which the selection prefers as
// its first word source.
#include "features/vocabulary/domain/entities/practice_mode.h"

#include <QMetaType>

#include <optional>

namespace lk {

struct FreePracticeWordSelectionParams {
  PracticeModeType mode = PracticeModeType::spelling;
  std::optional<int> initialPlanId;

  bool operator==(const FreePracticeWordSelectionParams&) const = default;
};

}  // namespace lk

Q_DECLARE_METATYPE(lk::FreePracticeWordSelectionParams)
