#include "features/study_plan/data/datasources/study_plan_api.h"

namespace lk {

QCoro::Task<BaseResponse<Json>> StudyPlanApi::completeTask(qint64 taskId) {
  Json body = Json::object();
  body["taskId"] = taskId;
  RequestBody requestBody = RequestBody::json(body);
  RequestOptions options;
  options.responseType = ResponseType::Json;
  HttpClient* client = client_;
  const HttpResponse response =
      co_await client->post(QStringLiteral("/v2/study-plan/task/complete"), std::move(requestBody), std::move(options));
  co_return BaseResponse<Json>::fromJson(response.json(), [](const Json& result) { return result; });
}

}  // namespace lk
