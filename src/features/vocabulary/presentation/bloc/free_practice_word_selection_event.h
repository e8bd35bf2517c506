#pragma once
// The events of the word selection page's controller.
#include "features/vocabulary/domain/entities/dictation_settings.h"
#include "features/vocabulary/domain/entities/plan_word_list.h"

#include <QString>

#include <variant>

namespace lk {

struct FreePracticeWordSelectionLoadEvent {
  bool operator==(const FreePracticeWordSelectionLoadEvent&) const = default;
};
struct FreePracticeWordSelectionSelectSourceEvent {
  QString sourceId;
  bool operator==(const FreePracticeWordSelectionSelectSourceEvent&) const = default;
};
struct FreePracticeWordSelectionSelectCategoryEvent {
  PlanWordCategory category = PlanWordCategory::unlearned;
  bool operator==(const FreePracticeWordSelectionSelectCategoryEvent&) const = default;
};
struct FreePracticeWordSelectionRetryCurrentSourceEvent {
  bool operator==(const FreePracticeWordSelectionRetryCurrentSourceEvent&) const = default;
};
struct FreePracticeWordSelectionToggleWordEvent {
  QString word;
  bool operator==(const FreePracticeWordSelectionToggleWordEvent&) const = default;
};
struct FreePracticeWordSelectionFavoriteChangedEvent {
  QString word;
  bool isFavorite = false;
  bool operator==(const FreePracticeWordSelectionFavoriteChangedEvent&) const = default;
};
struct FreePracticeWordSelectionToggleGroupEvent {
  QString groupId;
  bool operator==(const FreePracticeWordSelectionToggleGroupEvent&) const = default;
};
struct FreePracticeWordSelectionShowDetailEvent {
  QString word;
  bool operator==(const FreePracticeWordSelectionShowDetailEvent&) const = default;
};
struct FreePracticeWordSelectionStartLearningEvent {
  bool operator==(const FreePracticeWordSelectionStartLearningEvent&) const = default;
};
struct FreePracticeWordSelectionSaveInitialDictationSettingsEvent {
  DictationSettings settings;
  bool operator==(const FreePracticeWordSelectionSaveInitialDictationSettingsEvent&) const = default;
};
struct FreePracticeWordSelectionCancelInitialDictationSettingsEvent {
  bool operator==(const FreePracticeWordSelectionCancelInitialDictationSettingsEvent&) const = default;
};
struct FreePracticeWordSelectionConsumeNavigationEvent {
  bool operator==(const FreePracticeWordSelectionConsumeNavigationEvent&) const = default;
};

using FreePracticeWordSelectionEvent =
    std::variant<FreePracticeWordSelectionLoadEvent, FreePracticeWordSelectionSelectSourceEvent,
                 FreePracticeWordSelectionSelectCategoryEvent, FreePracticeWordSelectionRetryCurrentSourceEvent,
                 FreePracticeWordSelectionToggleWordEvent, FreePracticeWordSelectionFavoriteChangedEvent,
                 FreePracticeWordSelectionToggleGroupEvent, FreePracticeWordSelectionShowDetailEvent,
                 FreePracticeWordSelectionStartLearningEvent, FreePracticeWordSelectionSaveInitialDictationSettingsEvent,
                 FreePracticeWordSelectionCancelInitialDictationSettingsEvent,
                 FreePracticeWordSelectionConsumeNavigationEvent>;

}  // namespace lk
