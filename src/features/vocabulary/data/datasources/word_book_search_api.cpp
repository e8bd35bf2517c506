#include "features/vocabulary/data/datasources/word_book_search_api.h"

#include "features/vocabulary/data/datasources/word_study_request.h"

namespace lk {

QCoro::Task<WordStudyResponse<WordBookPageDto>> WordBookSearchApi::searchBooks(QString keyword, int pageNo,
                                                                              int pageSize) {
  QueryParameters query{{QStringLiteral("keyword"), keyword},
                        {QStringLiteral("pageNo"), QString::number(pageNo)},
                        {QStringLiteral("pageSize"), QString::number(pageSize)}};
  word_study_request::Call call{QStringLiteral("GET"), QStringLiteral("/v2/word-study/books/search"), std::move(query), {}};
  return word_study_request::send<WordBookPageDto>(client_, std::move(call),
                                                   word_study_request::recordReader<WordBookPageDto>());
}

}  // namespace lk
