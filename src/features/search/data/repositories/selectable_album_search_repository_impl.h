#pragma once
// Reads the selectable-album answers by their code alone: 200 with a `result`
// object, else SelectableAlbumSearchException (`success` is not consulted).
#include "features/search/data/datasources/selectable_album_search_api.h"
#include "features/search/domain/repositories/selectable_album_search_repository.h"

namespace lk {

class SelectableAlbumSearchRepositoryImpl : public SelectableAlbumSearchRepository {
 public:
  explicit SelectableAlbumSearchRepositoryImpl(SelectableAlbumSearchApi api) : api_(api) {}

  QCoro::Task<GlobalSearchResult> searchInitial(QString keyword, int pageSize) override;
  QCoro::Task<PaginatedSearchResult> searchPage(QString keyword, int pageNo, int pageSize,
                                                QString resourceType) override;

  // The payload of an answer; throws SelectableAlbumSearchException.
  static Json requireResult(const Json& body);

 private:
  SelectableAlbumSearchApi api_;
};

// The text a failed selectable-album search shows.
QString selectableAlbumSearchErrorMessage(const std::exception_ptr& error);
// The kind of a failed first search: "timeout", "network_error",
// "server_error", "not_found" or "unknown".
QString selectableAlbumSearchErrorCode(const std::exception_ptr& error);

}  // namespace lk
