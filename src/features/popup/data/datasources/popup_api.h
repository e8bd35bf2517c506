#pragma once
// The service client of the notices, over the shared API client. The reply is
// read as the envelope whose result is a PopupDto; one that does not read
// fails with JsonReadError, transport errors pass as HttpException.
#include "core/network/base_response.h"
#include "features/popup/data/models/popup_dto.h"
#include "platform/http/http_client.h"

#include <QCoroTask>

namespace lk {

class PopupApi {
 public:
  explicit PopupApi(HttpClient& client) : client_(&client) {}

  // GET "/common/popup", no query and no body.
  QCoro::Task<BaseResponse<PopupDto>> getPopup();

 private:
  HttpClient* client_;
};

}  // namespace lk
