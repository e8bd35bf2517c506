#pragma once
// The catalogue search as the controllers use it. Envelope refusals throw
// SearchException; transport errors pass as HttpException, unreadable answers
// as JsonReadError.
#include "features/search/domain/entities/global_search_result.h"
#include "features/search/domain/entities/paginated_search_result.h"

#include <QCoroTask>
#include <QStringList>

#include <optional>

namespace lk {

class SearchRepository {
 public:
  virtual ~SearchRepository() = default;

  // One page of one resource type in the given scope.
  virtual QCoro::Task<PaginatedSearchResult> searchPaginated(QString keyword, int pageNo, int pageSize,
                                                             std::optional<QString> resourceType,
                                                             std::optional<QString> scope,
                                                             std::optional<QString> scopeCode,
                                                             std::optional<QString> subScopeCode) = 0;
  // The first page of every resource type.
  virtual QCoro::Task<GlobalSearchResult> searchGlobal(QString keyword, std::optional<QString> scope,
                                                       std::optional<QString> scopeCode,
                                                       std::optional<QString> subScopeCode) = 0;
  // An unsuccessful envelope gives an empty list.
  virtual QCoro::Task<QStringList> getHotKeywords() = 0;
};

}  // namespace lk
