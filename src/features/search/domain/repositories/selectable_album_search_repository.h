#pragma once
// The search of albums a study plan or the listening list may take. Refusals
// throw SelectableAlbumSearchException; transport errors pass as HttpException.
#include "features/search/domain/entities/global_search_result.h"
#include "features/search/domain/entities/paginated_search_result.h"

#include <QCoroTask>

namespace lk {

class SelectableAlbumSearchRepository {
 public:
  virtual ~SelectableAlbumSearchRepository() = default;

  // Page 1 of every resource type (pageNo 1 and pageSize 20 are sent whatever is passed).
  virtual QCoro::Task<GlobalSearchResult> searchInitial(QString keyword, int pageSize) = 0;
  // A further page of one type.
  virtual QCoro::Task<PaginatedSearchResult> searchPage(QString keyword, int pageNo, int pageSize,
                                                        QString resourceType) = 0;
};

}  // namespace lk
