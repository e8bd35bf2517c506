#pragma once
// One day's tasks across all of the user's plans. A group's tasks are the same
// objects as the flat list's (shared pointers), in group order then task order.
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace lk {

struct DailyTask {
  qint64 taskId = 0;
  qint64 resourceId = 0;
  QString resourceType;
  QString title;
  std::optional<QString> coverUrl;
  bool isCompleted = false;
  qint64 planId = 0;
  QString planName;
  std::optional<QString> planCoverUrl;
  QString taskType;
  std::optional<qint64> albumId;
};

using DailyTaskRef = std::shared_ptr<const DailyTask>;

struct PlanTaskGroup {
  qint64 planId = 0;
  QString planName;
  std::optional<QString> planCoverUrl;
  QString planType;
  qint64 currentDay = 0;
  qint64 taskCount = 0;
  qint64 completedCount = 0;
  std::vector<DailyTaskRef> tasks;
};

struct DailyTasksData {
  std::optional<QString> queryDate;
  qint64 totalCount = 0;
  qint64 completedCount = 0;
  std::vector<DailyTaskRef> tasks;
  std::vector<PlanTaskGroup> planGroups;
};

using DailyTasksDataRef = std::shared_ptr<const DailyTasksData>;

}  // namespace lk
