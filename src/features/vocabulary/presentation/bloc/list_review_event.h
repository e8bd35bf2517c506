#pragma once
// The events of the list review controller.
#include "features/vocabulary/presentation/bloc/list_review_state.h"

#include <variant>

namespace lk {

// The route, right after making the controller.
struct ListReviewStartedEvent {
  bool operator==(const ListReviewStartedEvent&) const = default;
};
// The display menu.
struct ListReviewDisplayModeChangedEvent {
  ListReviewDisplayMode mode = ListReviewDisplayMode::all;
  bool operator==(const ListReviewDisplayModeChangedEvent&) const = default;
};
// A tap on a cover.
struct ListReviewWordRevealedEvent {
  int index = 0;
  ListReviewDisplayMode field = ListReviewDisplayMode::hideMeaning;
  bool operator==(const ListReviewWordRevealedEvent&) const = default;
};
// A row was built (after its frame).
struct ListReviewWordVisibleEvent {
  int index = 0;
  bool operator==(const ListReviewWordVisibleEvent&) const = default;
};
struct ListReviewAudioRequestedEvent {
  int index = 0;
  bool operator==(const ListReviewAudioRequestedEvent&) const = default;
};
// 完成本轮
struct ListReviewCompletedEvent {
  bool operator==(const ListReviewCompletedEvent&) const = default;
};
// The application left the resumed state.
struct ListReviewLifecyclePausedEvent {
  bool operator==(const ListReviewLifecyclePausedEvent&) const = default;
};

using ListReviewEvent =
    std::variant<ListReviewStartedEvent, ListReviewDisplayModeChangedEvent, ListReviewWordRevealedEvent,
                 ListReviewWordVisibleEvent, ListReviewAudioRequestedEvent, ListReviewCompletedEvent,
                 ListReviewLifecyclePausedEvent>;

}  // namespace lk
