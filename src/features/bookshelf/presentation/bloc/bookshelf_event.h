#pragma once
// The events of the classic bookshelf's controller (BookshelfBloc).
#include <QString>

#include <optional>
#include <variant>

namespace lk {

// The page was set up: the first full load.
struct LoadBookshelfDataEvent {
  bool operator==(const LoadBookshelfDataEvent&) const = default;
};
// A sign-in change reached the tab: a full load keeping the selected category.
struct RefreshBookshelfDataEvent {
  bool operator==(const RefreshBookshelfDataEvent&) const = default;
};
// The error view's retry, or the network came back: recovery, then a full load.
struct RetryBookshelfDataEvent {
  bool operator==(const RetryBookshelfDataEvent&) const = default;
};
struct ChangeCategoryEvent {
  QString categoryId;
  bool operator==(const ChangeCategoryEvent&) const = default;
};
// No sub category: the category's "全部" list.
struct ChangeSubCategoryEvent {
  QString categoryId;
  std::optional<QString> subCategoryId;
  bool operator==(const ChangeSubCategoryEvent&) const = default;
};
struct LoadMoreResourcesEvent {
  QString categoryId;
  bool operator==(const LoadMoreResourcesEvent&) const = default;
};
// The page of that category stopped being the selected one.
struct TrimCategoryCacheEvent {
  QString categoryId;
  bool operator==(const TrimCategoryCacheEvent&) const = default;
};

using BookshelfEvent = std::variant<LoadBookshelfDataEvent, RefreshBookshelfDataEvent, RetryBookshelfDataEvent,
                                    ChangeCategoryEvent, ChangeSubCategoryEvent, LoadMoreResourcesEvent,
                                    TrimCategoryCacheEvent>;

}  // namespace lk
