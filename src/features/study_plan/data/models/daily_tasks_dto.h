#pragma once
// The daily-tasks reply: lenient at the top, strict in its groups and tasks
// (a missing required key fails the whole reply).
#include "features/study_plan/data/models/plan_detail_dto.h"
#include "features/study_plan/domain/entities/daily_tasks.h"

namespace lk {

struct PlanTaskGroupDto {
  qint64 planId = 0;
  QString planName;
  std::optional<QString> planCoverUrl;
  QString planType;
  qint64 currentDay = 0;
  qint64 taskCount = 0;
  qint64 completedCount = 0;
  std::vector<TaskItemDto> tasks;  // daily form

  static PlanTaskGroupDto fromJson(const JsonReader& json);

  template <typename V>
  void visitFields(V&& v) const {
    v("planId", planId);
    v("planName", planName);
    v("planCoverUrl", planCoverUrl);
    v("planType", planType);
    v("currentDay", currentDay);
    v("taskCount", taskCount);
    v("completedCount", completedCount);
    v("tasks", tasks);
  }
  LK_PLAN_RECORD_FORMS(PlanTaskGroupDto)
};

struct DailyTasksDto {
  std::optional<QString> queryDate;
  qint64 totalCount = 0;
  qint64 completedCount = 0;
  std::vector<PlanTaskGroupDto> planGroups;

  static DailyTasksDto fromJson(const JsonReader& json);
  // Groups in reply order; the flat task list holds the same task objects.
  DailyTasksData toEntity() const;

  template <typename V>
  void visitFields(V&& v) const {
    v("queryDate", queryDate);
    v("totalCount", totalCount);
    v("completedCount", completedCount);
    v("planGroups", planGroups);
  }
  LK_PLAN_RECORD_FORMS(DailyTasksDto)
};

}  // namespace lk
