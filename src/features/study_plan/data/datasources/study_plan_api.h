#pragma once
// The study-plan service client over the shared API client.
#include "core/network/base_response.h"
#include "platform/http/http_client.h"

#include <QCoroTask>

namespace lk {

class StudyPlanApi {
 public:
  explicit StudyPlanApi(HttpClient& client) : client_(&client) {}

  // POST "/v2/study-plan/task/complete" with the body taskId; the result is not read.
  QCoro::Task<BaseResponse<Json>> completeTask(qint64 taskId);

 private:
  HttpClient* client_;
};

}  // namespace lk
