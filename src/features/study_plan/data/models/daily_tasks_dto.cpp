#include "features/study_plan/data/models/daily_tasks_dto.h"

#include "features/study_plan/data/models/plan_json_rules.h"

namespace lk {

using namespace planJson;

PlanTaskGroupDto PlanTaskGroupDto::fromJson(const JsonReader& json) {
  PlanTaskGroupDto dto;
  dto.planId = requireInt(json, "planId");
  dto.planName = requireText(json, "planName");
  dto.planCoverUrl = optText(json, "planCoverUrl");
  dto.planType = requireText(json, "planType");
  dto.currentDay = requireInt(json, "currentDay");
  dto.taskCount = requireInt(json, "taskCount");
  dto.completedCount = requireInt(json, "completedCount");
  dto.tasks = listOf(json, "tasks", [](const JsonReader& e) { return TaskItemDto::fromDailyJson(e); });
  return dto;
}

DailyTasksDto DailyTasksDto::fromJson(const JsonReader& json) {
  json.asObject();
  DailyTasksDto dto;
  dto.queryDate = optText(json, "queryDate");
  dto.totalCount = intOr(json, "totalCount", 0);
  dto.completedCount = intOr(json, "completedCount", 0);
  dto.planGroups = listOf(json, "planGroups", [](const JsonReader& e) { return PlanTaskGroupDto::fromJson(e); });
  return dto;
}

DailyTasksData DailyTasksDto::toEntity() const {
  DailyTasksData data;
  data.queryDate = queryDate;
  data.totalCount = totalCount;
  data.completedCount = completedCount;
  for (const PlanTaskGroupDto& g : planGroups) {
    PlanTaskGroup group{g.planId, g.planName, g.planCoverUrl, g.planType, g.currentDay, g.taskCount, g.completedCount, {}};
    for (const TaskItemDto& t : g.tasks) {
      auto task = std::make_shared<DailyTask>();
      task->taskId = t.taskId.value_or(0);
      task->resourceId = t.resourceId.value_or(0);
      task->resourceType = t.resourceType.value_or(QString());
      task->title = t.title.value_or(QString());
      task->coverUrl = t.coverUrl;
      task->isCompleted = t.completeTime.has_value();
      task->planId = g.planId;
      task->planName = g.planName;
      task->planCoverUrl = g.planCoverUrl;
      task->taskType = t.taskType.value_or(QString());
      task->albumId = t.albumId;
      group.tasks.push_back(task);
      data.tasks.push_back(task);
    }
    data.planGroups.push_back(std::move(group));
  }
  return data;
}

}  // namespace lk
