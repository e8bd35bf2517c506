#pragma once
// The personal tab's figures of the current week.
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace lk {

struct WeeklyOverview {
  qint64 completedTasks = 0;
  qint64 inProgressCount = 0;
  qint64 totalDays = 0;
  std::vector<qint64> weeklyCheckinDays;
  std::optional<QString> weekStartDate;
  std::optional<QString> weekEndDate;
};

using WeeklyOverviewRef = std::shared_ptr<const WeeklyOverview>;

}  // namespace lk
