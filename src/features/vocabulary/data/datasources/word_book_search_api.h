#pragma once
// The word-book search of the word-study service, answering the raw envelope.
#include "features/vocabulary/data/models/word_book_dtos.h"
#include "features/vocabulary/data/models/word_study_response.h"
#include "platform/http/http_client.h"

#include <QCoroTask>

namespace lk {

class WordBookSearchApi {
 public:
  explicit WordBookSearchApi(HttpClient& client) : client_(&client) {}

  // GET "/v2/word-study/books/search?keyword=&pageNo=&pageSize="
  QCoro::Task<WordStudyResponse<WordBookPageDto>> searchBooks(QString keyword, int pageNo, int pageSize);

 private:
  HttpClient* client_;
};

}  // namespace lk
