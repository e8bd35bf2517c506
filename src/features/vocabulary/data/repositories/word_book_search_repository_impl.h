#pragma once
// The word-book search over WordBookSearchApi: code 200 with a result is the
// page; code 200 without one is WordStudyException(200, "接口返回数据为空"); any
// other code a WordStudyException with its message. Transport errors pass.
#include "features/vocabulary/data/datasources/word_book_search_api.h"
#include "features/vocabulary/domain/repositories/word_book_search_repository.h"

namespace lk {

class WordBookSearchRepositoryImpl : public WordBookSearchRepository {
 public:
  explicit WordBookSearchRepositoryImpl(WordBookSearchApi api) : api_(api) {}
  QCoro::Task<WordBookPage> searchBooks(QString keyword, int pageNo, int pageSize) override;

 private:
  WordBookSearchApi api_;
};

}  // namespace lk
