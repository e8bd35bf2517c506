#include "features/study_plan/data/datasources/study_plan_api.h"

namespace lk {

namespace {

RequestOptions studyPlanApiOptions(QueryParameters query = {}) {
  RequestOptions options;
  options.responseType = ResponseType::Json;
  options.queryParameters = std::move(query);
  return options;
}

template <typename Dto>
BaseResponse<Dto> studyPlanApiRead(const HttpResponse& response) {
  return BaseResponse<Dto>::fromJson(response.json(),
                                     [](const Json& result) { return Dto::fromJson(JsonReader(result, "result")); });
}

}  // namespace

QCoro::Task<BaseResponse<PublicPlanPageDto>> StudyPlanApi::getPublicPlans(QString displayType, int pageNo, int pageSize) {
  RequestOptions options = studyPlanApiOptions({{QStringLiteral("displayType"), displayType},
                                                {QStringLiteral("pageNo"), QString::number(pageNo)},
                                                {QStringLiteral("pageSize"), QString::number(pageSize)}});
  HttpClient* client = client_;
  const HttpResponse response = co_await client->get(QStringLiteral("/v2/study-plan/public-plans"), std::move(options));
  co_return studyPlanApiRead<PublicPlanPageDto>(response);
}

QCoro::Task<BaseResponse<MyPlanPageDto>> StudyPlanApi::getMyPlans(int pageNo, int pageSize, std::optional<QString> status) {
  QueryParameters query;
  if (status) query.append(qMakePair(QStringLiteral("status"), *status));
  query.append(qMakePair(QStringLiteral("pageNo"), QString::number(pageNo)));
  query.append(qMakePair(QStringLiteral("pageSize"), QString::number(pageSize)));
  RequestOptions options = studyPlanApiOptions(std::move(query));
  HttpClient* client = client_;
  const HttpResponse response = co_await client->get(QStringLiteral("/v2/study-plan/my-plans"), std::move(options));
  co_return studyPlanApiRead<MyPlanPageDto>(response);
}

QCoro::Task<BaseResponse<PlanDetailDto>> StudyPlanApi::getPlanDetail(qint64 planId, int pageNo, int pageSize) {
  RequestOptions options = studyPlanApiOptions(
      {{QStringLiteral("pageNo"), QString::number(pageNo)}, {QStringLiteral("pageSize"), QString::number(pageSize)}});
  const QString path = QStringLiteral("/v2/study-plan/detail/") + QString::number(planId);
  HttpClient* client = client_;
  const HttpResponse response = co_await client->get(path, std::move(options));
  co_return studyPlanApiRead<PlanDetailDto>(response);
}

QCoro::Task<BaseResponse<JoinPlanResultDto>> StudyPlanApi::joinPlan(qint64 planId) {
  Json body = Json::object();
  body["planId"] = planId;
  RequestBody requestBody = RequestBody::json(body);
  RequestOptions options = studyPlanApiOptions();
  HttpClient* client = client_;
  const HttpResponse response =
      co_await client->post(QStringLiteral("/v2/study-plan/join"), std::move(requestBody), std::move(options));
  co_return studyPlanApiRead<JoinPlanResultDto>(response);
}

QCoro::Task<BaseResponse<CreatePlanResultDto>> StudyPlanApi::createPlan(QString planName,
                                                                        std::vector<PlanResourceSelection> planResources,
                                                                        int planItemsPerDay, QString planReviewCounts,
                                                                        QString albumArrangeMode) {
  Json resources = Json::array();
  for (const PlanResourceSelection& r : planResources) {
    Json item = Json::object();
    item["albumId"] = r.albumId;
    item["resourceType"] = toStdString(r.resourceType);
    resources.push_back(std::move(item));
  }
  Json body = Json::object();
  body["planName"] = toStdString(planName);
  body["planResources"] = std::move(resources);
  body["planItemsPerDay"] = planItemsPerDay;
  body["planReviewCounts"] = toStdString(planReviewCounts);
  body["albumArrangeMode"] = toStdString(albumArrangeMode);
  RequestBody requestBody = RequestBody::json(body);
  RequestOptions options = studyPlanApiOptions();
  HttpClient* client = client_;
  const HttpResponse response =
      co_await client->post(QStringLiteral("/v2/study-plan/create"), std::move(requestBody), std::move(options));
  co_return studyPlanApiRead<CreatePlanResultDto>(response);
}

QCoro::Task<BaseResponse<Json>> StudyPlanApi::deletePlan(qint64 planId) {
  const QString path = QStringLiteral("/v2/study-plan/delete/") + QString::number(planId);
  RequestBody noBody;
  RequestOptions options = studyPlanApiOptions();
  HttpClient* client = client_;
  const HttpResponse response = co_await client->deleteResource(path, std::move(noBody), std::move(options));
  co_return BaseResponse<Json>::fromJson(response.json(), [](const Json& result) { return result; });
}

QCoro::Task<BaseResponse<DailyTasksDto>> StudyPlanApi::getDailyTasks(std::optional<QString> date) {
  QueryParameters query;
  if (date) query.append(qMakePair(QStringLiteral("date"), *date));
  RequestOptions options = studyPlanApiOptions(std::move(query));
  HttpClient* client = client_;
  const HttpResponse response = co_await client->get(QStringLiteral("/v2/study-plan/daily-tasks"), std::move(options));
  co_return studyPlanApiRead<DailyTasksDto>(response);
}

QCoro::Task<BaseResponse<TaskCalendarDto>> StudyPlanApi::getTaskCalendar(QString weekStartDate) {
  RequestOptions options = studyPlanApiOptions({{QStringLiteral("weekStartDate"), weekStartDate}});
  HttpClient* client = client_;
  const HttpResponse response = co_await client->get(QStringLiteral("/v2/study-plan/task-calendar"), std::move(options));
  co_return studyPlanApiRead<TaskCalendarDto>(response);
}

QCoro::Task<BaseResponse<WeeklyOverviewDto>> StudyPlanApi::getOverview() {
  RequestOptions options = studyPlanApiOptions();
  HttpClient* client = client_;
  const HttpResponse response = co_await client->get(QStringLiteral("/v2/study-plan/overview"), std::move(options));
  co_return studyPlanApiRead<WeeklyOverviewDto>(response);
}

QCoro::Task<BaseResponse<TaskCompleteResultDto>> StudyPlanApi::completeTask(qint64 taskId) {
  Json body = Json::object();
  body["taskId"] = taskId;
  RequestBody requestBody = RequestBody::json(body);
  RequestOptions options = studyPlanApiOptions();
  HttpClient* client = client_;
  const HttpResponse response =
      co_await client->post(QStringLiteral("/v2/study-plan/task/complete"), std::move(requestBody), std::move(options));
  co_return studyPlanApiRead<TaskCompleteResultDto>(response);
}

}  // namespace lk
