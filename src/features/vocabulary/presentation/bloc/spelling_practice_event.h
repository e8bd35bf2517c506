#pragma once
// The events of the spelling practice controller.
#include <QString>

#include <optional>
#include <variant>

namespace lk {

// The page, after its first frame.
struct SpellingPracticeStartedEvent {
  bool operator==(const SpellingPracticeStartedEvent&) const = default;
};
// The whole text of the page's field, on every change.
struct SpellingPracticeInputChangedEvent {
  QString value;
  bool operator==(const SpellingPracticeInputChangedEvent&) const = default;
};
struct SpellingPracticeHintRequestedEvent {
  bool operator==(const SpellingPracticeHintRequestedEvent&) const = default;
};
struct SpellingPracticeSkipRequestedEvent {
  bool operator==(const SpellingPracticeSkipRequestedEvent&) const = default;
};
struct SpellingPracticeAudioRequestedEvent {
  bool operator==(const SpellingPracticeAudioRequestedEvent&) const = default;
};
// A playback the controller started has ended (the token tells which).
struct SpellingPracticeAudioFinishedEvent {
  int token = 0;
  std::optional<QString> errorMessage;
  bool operator==(const SpellingPracticeAudioFinishedEvent&) const = default;
};
// The feedback timer.
struct SpellingPracticeFeedbackFinishedEvent {
  bool operator==(const SpellingPracticeFeedbackFinishedEvent&) const = default;
};
// The application left the resumed state.
struct SpellingPracticeLifecyclePausedEvent {
  bool operator==(const SpellingPracticeLifecyclePausedEvent&) const = default;
};

using SpellingPracticeEvent =
    std::variant<SpellingPracticeStartedEvent, SpellingPracticeInputChangedEvent, SpellingPracticeHintRequestedEvent,
                 SpellingPracticeSkipRequestedEvent, SpellingPracticeAudioRequestedEvent,
                 SpellingPracticeAudioFinishedEvent, SpellingPracticeFeedbackFinishedEvent,
                 SpellingPracticeLifecyclePausedEvent>;

}  // namespace lk
