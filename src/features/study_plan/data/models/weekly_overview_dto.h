#pragma once
// The weekly overview reply; check-in days must be JSON numbers.
#include "features/study_plan/domain/entities/plan_record_form.h"
#include "features/study_plan/domain/entities/weekly_overview.h"

namespace lk {

struct WeeklyOverviewDto {
  qint64 completedTasks = 0;
  qint64 inProgressCount = 0;
  qint64 totalDays = 0;
  std::vector<qint64> weeklyCheckinDays;
  std::optional<QString> weekStartDate;
  std::optional<QString> weekEndDate;

  static WeeklyOverviewDto fromJson(const JsonReader& json);
  WeeklyOverview toEntity() const {
    return WeeklyOverview{completedTasks, inProgressCount, totalDays, weeklyCheckinDays, weekStartDate, weekEndDate};
  }

  template <typename V>
  void visitFields(V&& v) const {
    v("completedTasks", completedTasks);
    v("inProgressCount", inProgressCount);
    v("totalDays", totalDays);
    v("weeklyCheckinDays", weeklyCheckinDays);
    v("weekStartDate", weekStartDate);
    v("weekEndDate", weekEndDate);
  }
  LK_PLAN_RECORD_FORMS(WeeklyOverviewDto)
};

}  // namespace lk
