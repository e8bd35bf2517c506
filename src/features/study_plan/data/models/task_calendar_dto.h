#pragma once
// The week task calendar reply.
#include "features/study_plan/domain/entities/task_calendar.h"

namespace lk {

struct TaskCalendarDayDto {
  QString date;
  std::optional<qint64> totalCount;
  std::optional<qint64> completedCount;
  QString status = QStringLiteral("no_task");

  static TaskCalendarDayDto fromJson(const JsonReader& json);

  template <typename V>
  void visitFields(V&& v) const {
    v("date", date);
    v("totalCount", totalCount);
    v("completedCount", completedCount);
    v("status", status);
  }
  LK_PLAN_RECORD_FORMS(TaskCalendarDayDto)
};

struct TaskCalendarDto {
  QString today;
  QString weekStartDate;
  QString weekEndDate;
  std::vector<TaskCalendarDayDto> days;

  static TaskCalendarDto fromJson(const JsonReader& json);
  TaskCalendarEntity toEntity() const;

  template <typename V>
  void visitFields(V&& v) const {
    v("today", today);
    v("weekStartDate", weekStartDate);
    v("weekEndDate", weekEndDate);
    v("days", days);
  }
  LK_PLAN_RECORD_FORMS(TaskCalendarDto)
};

}  // namespace lk
