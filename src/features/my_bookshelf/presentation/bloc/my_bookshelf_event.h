#pragma once
// The events of the my-bookshelf tab's controller.
#include <variant>

namespace lk {

struct LoadMyBookshelfEvent {
  bool operator==(const LoadMyBookshelfEvent&) const = default;
};
struct RefreshMyBookshelfEvent {
  bool operator==(const RefreshMyBookshelfEvent&) const = default;
};
struct LoadMoreMyBookshelfEvent {
  bool operator==(const LoadMoreMyBookshelfEvent&) const = default;
};

using MyBookshelfEvent = std::variant<LoadMyBookshelfEvent, RefreshMyBookshelfEvent, LoadMoreMyBookshelfEvent>;

}  // namespace lk
