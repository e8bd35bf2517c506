#pragma once
// The evaluation authorisation endpoint: GET "/member/ise/authorization",
// marked "popOnUnauthorized"; the envelope's result reads as an
// IseAuthorizationDto. A reply without a body fails with JsonReadError;
// transport errors pass as HttpException.
#include "core/network/base_response.h"
#include "features/speech_assessment/data/models/ise_authorization_dto.h"
#include "platform/http/http_client.h"

#include <QCoroTask>

namespace lk {

class ReadingIseApi {
 public:
  explicit ReadingIseApi(HttpClient& client) : client_(&client) {}

  QCoro::Task<BaseResponse<IseAuthorizationDto>> getAuthorization();

 private:
  HttpClient* client_;
};

}  // namespace lk
