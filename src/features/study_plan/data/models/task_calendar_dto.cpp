#include "features/study_plan/data/models/task_calendar_dto.h"

#include "features/study_plan/data/models/plan_json_rules.h"

namespace lk {

using namespace planJson;

TaskCalendarDayDto TaskCalendarDayDto::fromJson(const JsonReader& json) {
  return TaskCalendarDayDto{requireText(json, "date"), optInt(json, "totalCount"), optInt(json, "completedCount"),
                            textOr(json, "status", QStringLiteral("no_task"))};
}

TaskCalendarDto TaskCalendarDto::fromJson(const JsonReader& json) {
  json.asObject();
  TaskCalendarDto dto;
  dto.today = requireText(json, "today");
  dto.weekStartDate = requireText(json, "weekStartDate");
  dto.weekEndDate = requireText(json, "weekEndDate");
  dto.days = listOf(json, "days", [](const JsonReader& e) { return TaskCalendarDayDto::fromJson(e); });
  return dto;
}

TaskCalendarEntity TaskCalendarDto::toEntity() const {
  TaskCalendarEntity entity{today, weekStartDate, weekEndDate, {}};
  for (const TaskCalendarDayDto& d : days) entity.days.push_back({d.date, d.totalCount, d.completedCount, d.status});
  return entity;
}

}  // namespace lk
