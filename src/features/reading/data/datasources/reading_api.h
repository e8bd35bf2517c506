#pragma once
// The service client of the reader: GET "/v2/resource/book/detail" with the
// query "bookId", marked "popOnUnauthorized" so a refused sign-in replaces the
// reader page with the sign-in page. The reply is the envelope with a
// BookDetailDto payload; a reply that does not read fails with
// JsonReadError, transport errors pass as HttpException.
#include "core/network/base_response.h"
#include "features/reading/data/models/book_detail_dto.h"
#include "platform/http/http_client.h"

#include <QCoroTask>

namespace lk {

class ReadingApi {
 public:
  explicit ReadingApi(HttpClient& client) : client_(&client) {}

  QCoro::Task<BaseResponse<BookDetailDto>> getBookDetail(qint64 bookId);

 private:
  HttpClient* client_;
};

}  // namespace lk
