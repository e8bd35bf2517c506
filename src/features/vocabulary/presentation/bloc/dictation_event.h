#pragma once
// The events of the dictation controller.
#include "features/vocabulary/domain/entities/dictation_settings.h"
#include "features/word_detail/domain/entities/word_detail.h"

#include <variant>

namespace lk {

// The page, after its first frame.
struct DictationStartedEvent {
  bool operator==(const DictationStartedEvent&) const = default;
};
// A tap on the practice area: show or hide the word.
struct DictationWordRevealedEvent {
  bool operator==(const DictationWordRevealedEvent&) const = default;
};
struct DictationPauseToggledEvent {
  bool operator==(const DictationPauseToggledEvent&) const = default;
};
struct DictationPreviousRequestedEvent {
  bool operator==(const DictationPreviousRequestedEvent&) const = default;
};
// The next or finish button.
struct DictationNextRequestedEvent {
  bool operator==(const DictationNextRequestedEvent&) const = default;
};
// A row picked in the word list.
struct DictationWordSelectedEvent {
  int index = 0;
  bool operator==(const DictationWordSelectedEvent&) const = default;
};
// The settings sheet returned settings.
struct DictationSettingsUpdatedEvent {
  DictationSettings settings;
  bool operator==(const DictationSettingsUpdatedEvent&) const = default;
};
// Before either sheet opens.
struct DictationOverlayOpenedEvent {
  bool operator==(const DictationOverlayOpenedEvent&) const = default;
};
// A sheet closed without a result.
struct DictationOverlayClosedEvent {
  bool operator==(const DictationOverlayClosedEvent&) const = default;
};
struct DictationRetryRequestedEvent {
  bool operator==(const DictationRetryRequestedEvent&) const = default;
};
struct DictationSkipRequestedEvent {
  bool operator==(const DictationSkipRequestedEvent&) const = default;
};
// The controller itself, when a look-ahead load gave a detail.
struct DictationDetailPreloadedEvent {
  WordDetail detail;
  bool operator==(const DictationDetailPreloadedEvent&) const = default;
};
// The application left the resumed state.
struct DictationLifecyclePausedEvent {
  bool operator==(const DictationLifecyclePausedEvent&) const = default;
};

using DictationEvent =
    std::variant<DictationStartedEvent, DictationWordRevealedEvent, DictationPauseToggledEvent,
                 DictationPreviousRequestedEvent, DictationNextRequestedEvent, DictationWordSelectedEvent,
                 DictationSettingsUpdatedEvent, DictationOverlayOpenedEvent, DictationOverlayClosedEvent,
                 DictationRetryRequestedEvent, DictationSkipRequestedEvent, DictationDetailPreloadedEvent,
                 DictationLifecyclePausedEvent>;

}  // namespace lk
