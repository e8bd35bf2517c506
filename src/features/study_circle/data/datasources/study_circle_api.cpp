#include "features/study_circle/data/datasources/study_circle_api.h"

namespace lk {

namespace {

RequestOptions studyCircleRequest(QueryParameters query) {
  RequestOptions options;
  options.responseType = ResponseType::Json;
  options.queryParameters = std::move(query);
  options.extra.insert(QStringLiteral("popOnUnauthorized"), true);
  return options;
}

}  // namespace

QCoro::Task<BaseResponse<LearningStatisticsDto>> StudyCircleApi::getStatistics(QString queryMonth) {
  RequestOptions options = studyCircleRequest({{QStringLiteral("queryMonth"), queryMonth}});
  HttpClient* client = client_;
  const HttpResponse response = co_await client->get(QStringLiteral("/v2/learning/statistics"), std::move(options));
  co_return BaseResponse<LearningStatisticsDto>::fromJson(response.json(), [](const Json& result) {
    return LearningStatisticsDto::fromJson(JsonReader(result, "result"));
  });
}

QCoro::Task<BaseResponse<LearningHistoryResponseDto>> StudyCircleApi::getHistory(int page, int pageSize) {
  RequestOptions options = studyCircleRequest(
      {{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("pageSize"), QString::number(pageSize)}});
  HttpClient* client = client_;
  const HttpResponse response = co_await client->get(QStringLiteral("/v2/learning/history"), std::move(options));
  co_return BaseResponse<LearningHistoryResponseDto>::fromJson(response.json(), [](const Json& result) {
    return LearningHistoryResponseDto::fromJson(JsonReader(result, "result"));
  });
}

}  // namespace lk
