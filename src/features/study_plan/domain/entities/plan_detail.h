#pragma once
// One plan's detail with the requested page of its days, as the plan screens
// use it. Plain records built by the repository; a loaded detail is held as a
// shared pointer and compared by identity (`PlanDetailRef`).
#include "features/study_plan/domain/entities/album_info.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace lk {

struct PlanDetailResource {
  QString resourceType;
};

struct TaskItem {
  std::optional<qint64> taskId;  // plan-day tasks may come without one
  qint64 resourceId = 0;
  QString resourceType;
  QString title;
  std::optional<QString> coverUrl;
  std::optional<QString> completeTime;  // present, even empty: the task is done

  bool isCompleted() const { return completeTime.has_value(); }
};

struct StudyPlanDay {
  qint64 dayNum = 0;
  qint64 taskCount = 0;
  qint64 completedCount = 0;
  std::optional<QString> title;
  std::vector<TaskItem> items;
};

struct PlanDetail {
  qint64 planId = 0;
  QString planName;
  std::optional<QString> planDesc;
  std::optional<QString> planCoverUrl;
  std::optional<QString> planType;
  std::vector<PlanDetailResource> planResources;
  std::vector<AlbumInfo> albums;
  qint64 planTotalItems = 0;
  qint64 planItemsPerDay = 1;
  std::optional<QString> planReviewCounts;
  std::optional<QString> status;
  std::optional<QString> startDate;
  std::optional<qint64> currentDay;
  qint64 totalDays = 0;
  qint64 completedTaskCount = 0;
  qint64 totalTaskCount = 0;
  double progress = 0;
  qint64 consecutiveDays = 0;
  std::optional<bool> joined;
  std::optional<qint64> fromPlanId;
  std::optional<QString> createdAt;
  std::optional<QString> tag;
  std::optional<QString> tagColor;
  std::vector<StudyPlanDay> days;
  bool hasMoreDays = false;
};

using PlanDetailRef = std::shared_ptr<const PlanDetail>;

}  // namespace lk
