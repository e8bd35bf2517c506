#include "features/vocabulary/data/repositories/word_book_search_repository_impl.h"

#include "features/vocabulary/data/repositories/word_study_reply_checks.h"

namespace lk {

QCoro::Task<WordBookPage> WordBookSearchRepositoryImpl::searchBooks(QString keyword, int pageNo, int pageSize) {
  WordBookSearchApi api = api_;
  const auto response = co_await api.searchBooks(std::move(keyword), pageNo, pageSize);
  co_return word_study_checks::requireResult(response).toEntity();
}

}  // namespace lk
