#pragma once
// States and events of the album detail page's controller. A list key is a
// sub-album id, or "__all__" for all albums of a picture-book group.
#include "features/bookshelf/domain/entities/book.h"
#include "features/bookshelf/domain/entities/book_sub_category.h"

#include <QString>

#include <map>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace lk {

struct AlbumDetailInitialState {
  bool operator==(const AlbumDetailInitialState&) const = default;
};

struct AlbumDetailLoadingState {
  bool operator==(const AlbumDetailLoadingState&) const = default;
};

struct AlbumDetailErrorState {
  QString message;  // "加载专辑数据失败: <error>"
  QString code;     // "network_error"
  bool operator==(const AlbumDetailErrorState&) const = default;
};

struct AlbumDetailLoadedState {
  static constexpr char kAllKey[] = "__all__";

  QString resourceId;
  QString resourceType;
  QString albumName;
  std::optional<QString> description;
  std::vector<BookSubCategory> subAlbums;
  std::optional<QString> selectedSubAlbumId;
  QString albumType;  // sent with every book request
  std::map<QString, std::vector<Book>> booksCache;
  std::map<QString, qint64> currentPageCache;
  std::map<QString, qint64> totalCache;
  std::map<QString, bool> hasMoreCache;
  std::set<QString> loadingSubAlbums;
  std::map<QString, QString> errorsCache;
  bool isLoadingMore = false;
  bool supportsBookshelf = false;
  std::optional<bool> inBookshelf;
  bool isUpdatingBookshelf = false;
  std::optional<QString> bookshelfError;

  bool operator==(const AlbumDetailLoadedState&) const = default;

  static QString listKey(const std::optional<QString>& subAlbumId) {
    return subAlbumId.value_or(QString::fromLatin1(kAllKey));
  }
  QString currentListKey() const { return listKey(selectedSubAlbumId); }
  bool hasAllOption() const { return resourceType == QLatin1String("picture_book_group"); }
  bool hasMore() const;
  bool isCurrentSubAlbumLoading() const { return loadingSubAlbums.count(currentListKey()) > 0; }
  QString bookshelfResourceId() const;
  QString bookshelfResourceType() const;
  QString bookshelfKey() const { return bookshelfResourceType() + QLatin1Char(':') + bookshelfResourceId(); }
};

using AlbumDetailState =
    std::variant<AlbumDetailInitialState, AlbumDetailLoadingState, AlbumDetailErrorState, AlbumDetailLoadedState>;

struct LoadAlbumDetailEvent {
  QString resourceId;
  QString resourceType;
  std::optional<QString> initialSubAlbumId;
  bool operator==(const LoadAlbumDetailEvent&) const = default;
};

struct ChangeSubAlbumEvent {
  std::optional<QString> subAlbumId;  // none: all albums of the group
  bool operator==(const ChangeSubAlbumEvent&) const = default;
};

struct LoadSubAlbumBooksEvent {
  std::optional<QString> subAlbumId;
  bool operator==(const LoadSubAlbumBooksEvent&) const = default;
};

struct LoadMoreAlbumBooksEvent {
  bool operator==(const LoadMoreAlbumBooksEvent&) const = default;
};

struct AlbumDetailToggleBookshelfEvent {
  bool operator==(const AlbumDetailToggleBookshelfEvent&) const = default;
};

struct AlbumDetailRetryEvent {
  bool operator==(const AlbumDetailRetryEvent&) const = default;
};

using AlbumDetailEvent = std::variant<LoadAlbumDetailEvent, ChangeSubAlbumEvent, LoadSubAlbumBooksEvent,
                                      LoadMoreAlbumBooksEvent, AlbumDetailToggleBookshelfEvent, AlbumDetailRetryEvent>;

}  // namespace lk
