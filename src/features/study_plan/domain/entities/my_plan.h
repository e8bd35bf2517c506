#pragma once
// The user's own plans (joined or created), one page at a time. Plain records;
// a page is held as a shared pointer and compared by identity.
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace lk {

struct MyPlan {
  qint64 planId = 0;
  QString planName;
  std::optional<QString> planCoverUrl;
  QString status;  // "initializing", "active" or "completed"
  qint64 currentDay = 0;
  qint64 totalDays = 0;
  double progress = 0;
  qint64 todayTaskCount = 0;
  qint64 todayCompletedCount = 0;
  qint64 consecutiveDays = 0;
  bool operator==(const MyPlan&) const = default;
};

struct MyPlanPage {
  qint64 total = 0;
  qint64 pageNo = 1;
  bool hasMore = false;
  std::vector<MyPlan> items;
};

using MyPlanPageRef = std::shared_ptr<const MyPlanPage>;

}  // namespace lk
