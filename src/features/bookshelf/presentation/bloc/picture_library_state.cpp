#include "features/bookshelf/presentation/bloc/picture_library_state.h"

#include "features/bookshelf/domain/entities/record_support.h"

namespace lk {

namespace {

using record_support::json;

template <typename T>
nlohmann::ordered_json pictureLibraryMapJson(const std::map<QString, T>& map) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, value] : map) out[key.toStdString()] = json(value);
  return out;
}

}  // namespace

QString pictureLibraryLoadStatusName(PictureLibraryLoadStatus status) {
  switch (status) {
    case PictureLibraryLoadStatus::loading:
      return QStringLiteral("loading");
    case PictureLibraryLoadStatus::ready:
      return QStringLiteral("ready");
    case PictureLibraryLoadStatus::error:
      return QStringLiteral("error");
    case PictureLibraryLoadStatus::initial:
      break;
  }
  return QStringLiteral("initial");
}

nlohmann::ordered_json PictureLibraryResourceViewModel::toJson() const {
  return {{"status", json(pictureLibraryLoadStatusName(status))},
          {"title", json(title)},
          {"description", json(description)},
          {"albums", json(albums)},
          {"error", json(error)}};
}

nlohmann::ordered_json PictureLibraryBooksViewModel::toJson() const {
  return {{"status", json(pictureLibraryLoadStatusName(status))},
          {"books", json(books)},
          {"pageNo", json(pageNo)},
          {"total", json(total)},
          {"hasMore", json(hasMore)},
          {"isLoadingMore", json(isLoadingMore)},
          {"loadMoreFailed", json(loadMoreFailed)},
          {"error", json(error)}};
}

nlohmann::ordered_json PictureLibraryShelfViewModel::toJson() const {
  return {{"inBookshelf", json(inBookshelf)},
          {"isLoading", json(isLoading)},
          {"isSaving", json(isSaving)},
          {"error", json(error)}};
}

nlohmann::ordered_json PictureLibraryViewModel::toJson() const {
  return {{"language", json(language)},
          {"catalogStatus", json(pictureLibraryLoadStatusName(catalogStatus))},
          {"catalog", json(catalog)},
          {"catalogError", json(catalogError)},
          {"selectedResourceKey", json(selectedResourceKey)},
          {"selectedAlbums", pictureLibraryMapJson(selectedAlbums)},
          {"resources", pictureLibraryMapJson(resources)},
          {"bookViews", pictureLibraryMapJson(bookViews)},
          {"shelfViews", pictureLibraryMapJson(shelfViews)},
          {"isSignedIn", json(isSignedIn)},
          {"shelfMutationVersion", json(shelfMutationVersion)},
          {"messageVersion", json(messageVersion)},
          {"message", json(message)}};
}

std::optional<PictureLibraryItemEntity> PictureLibraryState::selectedResource() const {
  if (!viewModel.selectedResourceKey) return std::nullopt;
  for (const PictureLibraryItemEntity& entry : viewModel.catalog)
    if (entry.identityKey() == *viewModel.selectedResourceKey) return entry;
  return std::nullopt;
}

std::optional<QString> PictureLibraryState::resourceCacheKey() const {
  const auto selected = selectedResource();
  if (!selected) return std::nullopt;
  return viewModel.language + QLatin1Char('|') + selected->identityKey();
}

PictureLibraryResourceViewModel PictureLibraryState::resourceState() const {
  const auto key = resourceCacheKey();
  if (!key) return {};
  const auto it = viewModel.resources.find(*key);
  return it == viewModel.resources.end() ? PictureLibraryResourceViewModel{} : it->second;
}

std::optional<QString> PictureLibraryState::selectedAlbumId() const {
  if (!viewModel.selectedResourceKey) return std::nullopt;
  const auto it = viewModel.selectedAlbums.find(*viewModel.selectedResourceKey);
  return it == viewModel.selectedAlbums.end() ? std::nullopt : it->second;
}

std::optional<QString> PictureLibraryState::currentViewKey() const {
  const auto selected = selectedResource();
  if (!selected) return std::nullopt;
  const QString base = *resourceCacheKey() + QLatin1Char('|');
  const auto album = selectedAlbumId();
  if (selected->isGroup() && !album) return base + QStringLiteral("all");
  return base + QStringLiteral("album:") + album.value_or(QString::number(selected->resourceId));
}

PictureLibraryBooksViewModel PictureLibraryState::currentBooks() const {
  const auto key = currentViewKey();
  if (!key) return {};
  const auto it = viewModel.bookViews.find(*key);
  return it == viewModel.bookViews.end() ? PictureLibraryBooksViewModel{} : it->second;
}

std::optional<PictureLibraryShelfTarget> PictureLibraryState::shelfTarget() const {
  const auto selected = selectedResource();
  if (!selected) return std::nullopt;
  const auto album = selectedAlbumId();
  if (selected->isGroup() && album)
    return PictureLibraryShelfTarget{QStringLiteral("picture_book_album"), album->toLongLong()};
  return PictureLibraryShelfTarget{selected->resourceType, selected->resourceId};
}

std::optional<QString> PictureLibraryState::shelfTargetKey() const {
  const auto target = shelfTarget();
  if (!target) return std::nullopt;
  return target->first + QLatin1Char(':') + QString::number(target->second);
}

PictureLibraryShelfViewModel PictureLibraryState::currentShelf() const {
  const auto key = shelfTargetKey();
  if (!key) return {};
  const auto it = viewModel.shelfViews.find(*key);
  return it == viewModel.shelfViews.end() ? PictureLibraryShelfViewModel{} : it->second;
}

}  // namespace lk
