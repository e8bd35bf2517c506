#pragma once
// The state of the modern bookshelf home: the configuration on show and one
// state per configured section.
#include "features/bookshelf/domain/entities/book.h"
#include "features/bookshelf/domain/entities/bookshelf_home_config_result.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace lk {

enum class BookshelfSectionStatus { loading, ready, error, unavailable };

QString bookshelfSectionStatusName(BookshelfSectionStatus status);

struct BookshelfSectionState {
  BookshelfSectionStatus status = BookshelfSectionStatus::loading;
  std::vector<Book> items;
  // Old items stay on show while a reload of the section runs.
  bool isRefreshing = false;
  // The last reload failed and the earlier items were kept.
  bool refreshFailed = false;

  static BookshelfSectionState loading() { return {}; }
  static BookshelfSectionState readyEmpty() { return {BookshelfSectionStatus::ready, {}, false, false}; }

  bool operator==(const BookshelfSectionState&) const = default;
};

struct BookshelfHomeState {
  bool isLoading = false;
  // The last load failed, or a configuration region fell back.
  bool hasConfigError = false;
  std::optional<BookshelfHomeConfigResult> config;
  std::map<QString, BookshelfSectionState> sections;

  static BookshelfHomeState emptyLoading() { return {true, false, std::nullopt, {}}; }

  // A configuration load runs, or any section is loading or refreshing.
  bool isBusy() const;
  // The very first load found no network and nothing cached.
  bool hasInitialNetworkError() const;
  // Any section kept its old items after a failed reload.
  bool hasRetainedRefreshFailure() const;
  // The state of a section, or the loading state when it has none.
  BookshelfSectionState section(const QString& key) const;

  bool operator==(const BookshelfHomeState&) const = default;
};

}  // namespace lk
