#pragma once
// POST "/v2/word-study/words/details" on the shared API client. The reply is
// the word-study envelope (WordDetailResponse); a "result" array is read as
// word details (each element must be an object), any other non-null result
// as an empty list.
#include "features/vocabulary/data/models/word_study_response.h"
#include "features/word_detail/data/models/word_detail_request_dto.h"
#include "platform/http/http_client.h"
#include "shared/models/word_entry_dto.h"

#include <QCoroTask>

#include <vector>

namespace lk {

template <typename T>
using WordDetailResponse = WordStudyResponse<T>;

class WordDetailApi {
 public:
  explicit WordDetailApi(HttpClient& client) : client_(&client) {}

  QCoro::Task<WordDetailResponse<std::vector<WordDetailDto>>> getDetails(WordDetailRequestDto request);

 private:
  HttpClient* client_;
};

}  // namespace lk
