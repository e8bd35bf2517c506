#pragma once
// The my-plans reply.
#include "features/study_plan/domain/entities/my_plan.h"
#include "features/study_plan/domain/entities/plan_record_form.h"

namespace lk {

struct MyPlanDto {
  qint64 planId = 0;
  QString planName;
  std::optional<QString> planCoverUrl;
  QString status = QStringLiteral("active");
  std::optional<QString> startDate;
  qint64 currentDay = 0;
  qint64 totalDays = 0;
  qint64 completedTaskCount = 0;
  qint64 totalTaskCount = 0;
  double progress = 0;
  qint64 todayTaskCount = 0;
  qint64 todayCompletedCount = 0;
  qint64 consecutiveDays = 0;
  qint64 planItemsPerDay = 1;
  std::optional<QString> planReviewCounts;
  std::optional<qint64> fromPlanId;
  std::optional<QString> createdAt;

  static MyPlanDto fromJson(const JsonReader& json);
  MyPlan toEntity() const {
    return MyPlan{planId,   planName, planCoverUrl,   status,         currentDay,
                  totalDays, progress, todayTaskCount, todayCompletedCount, consecutiveDays};
  }

  template <typename V>
  void visitFields(V&& v) const {
    v("planId", planId);
    v("planName", planName);
    v("planCoverUrl", planCoverUrl);
    v("status", status);
    v("startDate", startDate);
    v("currentDay", currentDay);
    v("totalDays", totalDays);
    v("completedTaskCount", completedTaskCount);
    v("totalTaskCount", totalTaskCount);
    v("progress", progress);
    v("todayTaskCount", todayTaskCount);
    v("todayCompletedCount", todayCompletedCount);
    v("consecutiveDays", consecutiveDays);
    v("planItemsPerDay", planItemsPerDay);
    v("planReviewCounts", planReviewCounts);
    v("fromPlanId", fromPlanId);
    v("createdAt", createdAt);
  }
  LK_PLAN_RECORD_FORMS(MyPlanDto)
};

struct MyPlanPageDto {
  qint64 total = 0;
  qint64 pageNo = 1;
  qint64 pageSize = 10;
  bool hasMore = false;
  std::vector<MyPlanDto> items;

  static MyPlanPageDto fromJson(const JsonReader& json);
  MyPlanPage toEntity() const;

  template <typename V>
  void visitFields(V&& v) const {
    v("total", total);
    v("pageNo", pageNo);
    v("pageSize", pageSize);
    v("hasMore", hasMore);
    v("items", items);
  }
  LK_PLAN_RECORD_FORMS(MyPlanPageDto)
};

}  // namespace lk
