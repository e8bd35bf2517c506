#pragma once
// The picture library's state: one view model per library language, with the
// catalogue, the selected entry, and keyed maps of entry details, book lists
// and shelf statuses.
//   selectedAlbums  entry key ("picture_book_group:12")
//   resources       language "|" entry key
//   bookViews       resource key "|" ("all" | "album:<id>")
//   shelfViews      resource type ":" id (one map for every language)
// View models are values; a handler copies, changes one key and emits.
#include "features/bookshelf/domain/entities/book.h"
#include "features/bookshelf/domain/entities/book_sub_category.h"
#include "features/bookshelf/domain/entities/picture_library_item_entity.h"

#include <QString>
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace lk {

enum class PictureLibraryLoadStatus { initial, loading, ready, error };

QString pictureLibraryLoadStatusName(PictureLibraryLoadStatus status);

struct PictureLibraryResourceViewModel {
  PictureLibraryLoadStatus status = PictureLibraryLoadStatus::initial;
  QString title;
  std::optional<QString> description;
  std::vector<BookSubCategory> albums;
  std::optional<QString> error;
  bool operator==(const PictureLibraryResourceViewModel&) const = default;
  nlohmann::ordered_json toJson() const;
};

struct PictureLibraryBooksViewModel {
  PictureLibraryLoadStatus status = PictureLibraryLoadStatus::initial;
  std::vector<Book> books;
  qint64 pageNo = 0;
  qint64 total = 0;
  bool hasMore = false;
  bool isLoadingMore = false;
  bool loadMoreFailed = false;
  std::optional<QString> error;
  bool operator==(const PictureLibraryBooksViewModel&) const = default;
  nlohmann::ordered_json toJson() const;
};

struct PictureLibraryShelfViewModel {
  std::optional<bool> inBookshelf;  // none while not read
  bool isLoading = false;
  bool isSaving = false;
  std::optional<QString> error;
  bool operator==(const PictureLibraryShelfViewModel&) const = default;
  nlohmann::ordered_json toJson() const;
};

struct PictureLibraryViewModel {
  QString language;
  PictureLibraryLoadStatus catalogStatus = PictureLibraryLoadStatus::initial;
  std::vector<PictureLibraryItemEntity> catalog;
  std::optional<QString> catalogError;
  std::optional<QString> selectedResourceKey;
  std::map<QString, std::optional<QString>> selectedAlbums;
  std::map<QString, PictureLibraryResourceViewModel> resources;
  std::map<QString, PictureLibraryBooksViewModel> bookViews;
  std::map<QString, PictureLibraryShelfViewModel> shelfViews;
  bool isSignedIn = false;
  int shelfMutationVersion = 0;
  int messageVersion = 0;
  std::optional<QString> message;
  bool operator==(const PictureLibraryViewModel&) const = default;
  nlohmann::ordered_json toJson() const;
};

// A shelf target: resource type and id.
using PictureLibraryShelfTarget = std::pair<QString, qint64>;

struct PictureLibraryState {
  PictureLibraryViewModel viewModel;
  bool operator==(const PictureLibraryState&) const = default;

  const std::vector<PictureLibraryItemEntity>& catalog() const { return viewModel.catalog; }
  std::optional<PictureLibraryItemEntity> selectedResource() const;
  std::optional<QString> resourceCacheKey() const;
  PictureLibraryResourceViewModel resourceState() const;
  std::optional<QString> selectedAlbumId() const;
  std::optional<QString> currentViewKey() const;
  PictureLibraryBooksViewModel currentBooks() const;
  std::optional<PictureLibraryShelfTarget> shelfTarget() const;
  std::optional<QString> shelfTargetKey() const;
  PictureLibraryShelfViewModel currentShelf() const;
};

struct PictureLibraryLoadEvent {
  bool isSignedIn = false;
  bool resetSelection = false;
  bool operator==(const PictureLibraryLoadEvent&) const = default;
};
struct PictureLibraryChangeLanguageEvent {
  QString language;
  bool isSignedIn = false;
  bool operator==(const PictureLibraryChangeLanguageEvent&) const = default;
};
struct PictureLibrarySelectResourceEvent {
  QString resourceType;
  qint64 resourceId = 0;
  bool operator==(const PictureLibrarySelectResourceEvent&) const = default;
};
struct PictureLibrarySelectAlbumEvent {
  std::optional<QString> albumId;  // none: all albums of the group
  bool operator==(const PictureLibrarySelectAlbumEvent&) const = default;
};
struct PictureLibraryRetryResourceEvent {
  bool operator==(const PictureLibraryRetryResourceEvent&) const = default;
};
struct PictureLibraryRetryBooksEvent {
  bool operator==(const PictureLibraryRetryBooksEvent&) const = default;
};
struct PictureLibraryLoadMoreEvent {
  bool operator==(const PictureLibraryLoadMoreEvent&) const = default;
};
struct PictureLibraryToggleBookshelfEvent {
  bool operator==(const PictureLibraryToggleBookshelfEvent&) const = default;
};
struct PictureLibraryRefreshShelfEvent {
  bool operator==(const PictureLibraryRefreshShelfEvent&) const = default;
};

using PictureLibraryEvent =
    std::variant<PictureLibraryLoadEvent, PictureLibraryChangeLanguageEvent, PictureLibrarySelectResourceEvent,
                 PictureLibrarySelectAlbumEvent, PictureLibraryRetryResourceEvent, PictureLibraryRetryBooksEvent,
                 PictureLibraryLoadMoreEvent, PictureLibraryToggleBookshelfEvent, PictureLibraryRefreshShelfEvent>;

}  // namespace lk
