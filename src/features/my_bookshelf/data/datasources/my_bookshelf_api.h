#pragma once
// The service client of the user's shelf, over the shared API client. No
// request is marked "allowAnonymous" or "popOnUnauthorized": a body code 401
// is refused with "未授权，请先登录" after the client started its sign-in
// handling. Replies are read as the envelope; one that does not read fails
// with JsonReadError, transport errors pass as HttpException.
#include <QCoroTask>

#include "core/network/base_response.h"
#include "features/my_bookshelf/data/models/my_bookshelf_list_dto.h"
#include "platform/http/http_client.h"

namespace lk {

class MyBookshelfApi {
 public:
  explicit MyBookshelfApi(HttpClient& client) : client_(&client) {}

  // GET "/v2/my-bookshelf/list" with the query page, pageSize.
  QCoro::Task<BaseResponse<MyBookshelfListDto>> getList(int page, int pageSize);
  // GET "/v2/my-bookshelf/check" with the query resourceType, resourceId; the result is a boolean.
  QCoro::Task<BaseResponse<bool>> checkInBookshelf(QString resourceType, qint64 resourceId);
  // POST "/v2/my-bookshelf/remove" with the body resourceType, resourceId; the result is not read.
  QCoro::Task<BaseResponse<Json>> removeFromBookshelf(QString resourceType, qint64 resourceId);
  // POST "/v2/my-bookshelf/add" with the body resourceType, resourceId; the result is not read.
  QCoro::Task<BaseResponse<Json>> addToBookshelf(QString resourceType, qint64 resourceId);

 private:
  HttpClient* client_;
};

}  // namespace lk
