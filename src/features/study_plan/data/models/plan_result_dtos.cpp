#include "features/study_plan/data/models/plan_result_dtos.h"

#include "features/study_plan/data/models/plan_json_rules.h"
#include "features/study_plan/data/models/weekly_overview_dto.h"

namespace lk {

using namespace planJson;

CreatePlanResultDto CreatePlanResultDto::fromJson(const JsonReader& json) {
  json.asObject();
  return CreatePlanResultDto{intOr(json, "planId", 0), intOr(json, "studyTotalDays", 0)};
}

JoinPlanResultDto JoinPlanResultDto::fromJson(const JsonReader& json) {
  json.asObject();
  return JoinPlanResultDto{intOr(json, "accountPlanId", 0), intOr(json, "studyTotalDays", 0)};
}

TaskCompleteResultDto TaskCompleteResultDto::fromJson(const JsonReader& json) {
  json.asObject();
  return TaskCompleteResultDto{intOr(json, "taskId", 0), optText(json, "completeTime")};
}

WeeklyOverviewDto WeeklyOverviewDto::fromJson(const JsonReader& json) {
  json.asObject();
  WeeklyOverviewDto dto;
  dto.completedTasks = intOr(json, "completedTasks", 0);
  dto.inProgressCount = intOr(json, "inProgressCount", 0);
  dto.totalDays = intOr(json, "totalDays", 0);
  if (const std::optional<JsonReader> days = json.optArray("weeklyCheckinDays")) {
    for (std::size_t i = 0; i < days->size(); ++i) dto.weeklyCheckinDays.push_back(days->at(i).asIntTruncated());
  }
  dto.weekStartDate = optText(json, "weekStartDate");
  dto.weekEndDate = optText(json, "weekEndDate");
  return dto;
}

}  // namespace lk
