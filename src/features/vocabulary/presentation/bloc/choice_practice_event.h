#pragma once
// The events of the choice practice controller.
#include <QString>

#include <optional>
#include <variant>

namespace lk {

// The page, after its first frame.
struct ChoicePracticeStartedEvent {
  bool operator==(const ChoicePracticeStartedEvent&) const = default;
};
struct ChoicePracticeOptionSelectedEvent {
  int optionIndex = 0;
  bool operator==(const ChoicePracticeOptionSelectedEvent&) const = default;
};
struct ChoicePracticeHintRequestedEvent {
  bool operator==(const ChoicePracticeHintRequestedEvent&) const = default;
};
struct ChoicePracticeSkipRequestedEvent {
  bool operator==(const ChoicePracticeSkipRequestedEvent&) const = default;
};
// The pronunciation button, and the controller itself after showing a question.
struct ChoicePracticeAudioRequestedEvent {
  bool operator==(const ChoicePracticeAudioRequestedEvent&) const = default;
};
// A playback the controller started has ended (the token tells which).
struct ChoicePracticeAudioFinishedEvent {
  int token = 0;
  std::optional<QString> errorMessage;
  bool operator==(const ChoicePracticeAudioFinishedEvent&) const = default;
};
// The feedback timer.
struct ChoicePracticeAdvanceRequestedEvent {
  bool operator==(const ChoicePracticeAdvanceRequestedEvent&) const = default;
};
// The application left the resumed state.
struct ChoicePracticeLifecyclePausedEvent {
  bool operator==(const ChoicePracticeLifecyclePausedEvent&) const = default;
};

using ChoicePracticeEvent =
    std::variant<ChoicePracticeStartedEvent, ChoicePracticeOptionSelectedEvent, ChoicePracticeHintRequestedEvent,
                 ChoicePracticeSkipRequestedEvent, ChoicePracticeAudioRequestedEvent, ChoicePracticeAudioFinishedEvent,
                 ChoicePracticeAdvanceRequestedEvent, ChoicePracticeLifecyclePausedEvent>;

}  // namespace lk
