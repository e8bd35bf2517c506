#pragma once
// Reads the search answers: a search needs `success` true and a `result`
// object; anything else throws SearchException with the text for its code.
// Hot keywords accept code 200 without `success` and a payload under `result`
// or `data`; an unsuccessful answer is an empty list.
#include "features/search/data/datasources/search_api.h"
#include "features/search/domain/repositories/search_repository.h"

namespace lk {

class SearchRepositoryImpl : public SearchRepository {
 public:
  explicit SearchRepositoryImpl(SearchApi api) : api_(api) {}

  QCoro::Task<PaginatedSearchResult> searchPaginated(QString keyword, int pageNo, int pageSize,
                                                     std::optional<QString> resourceType,
                                                     std::optional<QString> scope, std::optional<QString> scopeCode,
                                                     std::optional<QString> subScopeCode) override;
  QCoro::Task<GlobalSearchResult> searchGlobal(QString keyword, std::optional<QString> scope,
                                               std::optional<QString> scopeCode,
                                               std::optional<QString> subScopeCode) override;
  QCoro::Task<QStringList> getHotKeywords() override;

  // The text shown for a refused search.
  static QString errorMessage(int code, const QString& serverMessage);

 private:
  SearchApi api_;
};

}  // namespace lk
