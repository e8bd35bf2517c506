#pragma once
// The week task calendar: value records (equality, hash, text form, JSON
// writing under their field names; "copy with" is copy and assign).
#include "features/study_plan/domain/entities/plan_record_form.h"

#include <QString>

#include <optional>
#include <vector>

namespace lk {

struct TaskCalendarDayEntity {
  QString date;  // yyyy-MM-dd
  std::optional<qint64> totalCount;
  std::optional<qint64> completedCount;
  QString status;  // "completed", "incomplete", "no_task", "future"

  template <typename V>
  void visitFields(V&& v) const {
    v("date", date);
    v("totalCount", totalCount);
    v("completedCount", completedCount);
    v("status", status);
  }
  LK_PLAN_RECORD_FORMS(TaskCalendarDayEntity)
};

struct TaskCalendarEntity {
  QString today;
  QString weekStartDate;
  QString weekEndDate;
  std::vector<TaskCalendarDayEntity> days;

  // A day of this week before `today` with tasks left undone; false when the
  // calendar is of another week or `today` does not read as a date.
  bool hasIncompletePastTasks() const;

  template <typename V>
  void visitFields(V&& v) const {
    v("today", today);
    v("weekStartDate", weekStartDate);
    v("weekEndDate", weekEndDate);
    v("days", days);
  }
  LK_PLAN_RECORD_FORMS(TaskCalendarEntity)
};

}  // namespace lk
