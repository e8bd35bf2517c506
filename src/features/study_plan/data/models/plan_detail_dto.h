#pragma once
// The plan-detail reply. Every key of these records is lenient (see
// plan_json_rules.h); TaskItemDto is also the daily-tasks task, read there by
// its strict reader.
#include "features/study_plan/domain/entities/plan_detail.h"
#include "features/study_plan/domain/entities/plan_record_form.h"

#include <optional>
#include <vector>

namespace lk {

struct TaskItemDto {
  std::optional<qint64> taskId;
  std::optional<qint64> resourceId;
  std::optional<QString> resourceType;
  std::optional<QString> title;
  std::optional<QString> coverUrl;
  std::optional<qint64> albumId;
  std::optional<QString> taskType;
  qint64 sortOrder = 0;
  std::optional<QString> completeTime;

  // Plan-day form: every key optional, sortOrder 0 when absent.
  static TaskItemDto fromJson(const JsonReader& json);
  // Daily form: taskId, resourceId, resourceType, title, taskType and
  // sortOrder are required; a missing one fails the whole reply.
  static TaskItemDto fromDailyJson(const JsonReader& json);
  TaskItem toEntity() const;

  template <typename V>
  void visitFields(V&& v) const {
    v("taskId", taskId);
    v("resourceId", resourceId);
    v("resourceType", resourceType);
    v("title", title);
    v("coverUrl", coverUrl);
    v("albumId", albumId);
    v("taskType", taskType);
    v("sortOrder", sortOrder);
    v("completeTime", completeTime);
  }
  LK_PLAN_RECORD_FORMS(TaskItemDto)
};

struct StudyPlanDayDto {
  qint64 dayNum = 0;
  std::optional<QString> planDate;
  qint64 taskCount = 0;
  qint64 completedCount = 0;
  std::optional<QString> title;
  std::vector<TaskItemDto> items;

  static StudyPlanDayDto fromJson(const JsonReader& json);
  StudyPlanDay toEntity() const;

  template <typename V>
  void visitFields(V&& v) const {
    v("dayNum", dayNum);
    v("planDate", planDate);
    v("taskCount", taskCount);
    v("completedCount", completedCount);
    v("title", title);
    v("items", items);
  }
  LK_PLAN_RECORD_FORMS(StudyPlanDayDto)
};

struct StudyPlanDayPageDto {
  qint64 totalDays = 0;
  qint64 pageNo = 1;
  qint64 pageSize = 7;
  bool hasMore = false;
  std::vector<StudyPlanDayDto> items;

  static StudyPlanDayPageDto fromJson(const JsonReader& json);

  template <typename V>
  void visitFields(V&& v) const {
    v("totalDays", totalDays);
    v("pageNo", pageNo);
    v("pageSize", pageSize);
    v("hasMore", hasMore);
    v("items", items);
  }
  LK_PLAN_RECORD_FORMS(StudyPlanDayPageDto)
};

struct PlanDetailResourceDto {
  std::optional<qint64> albumId;
  std::optional<QString> resourceType;

  static PlanDetailResourceDto fromJson(const JsonReader& json);

  template <typename V>
  void visitFields(V&& v) const {
    v("albumId", albumId);
    v("resourceType", resourceType);
  }
  LK_PLAN_RECORD_FORMS(PlanDetailResourceDto)
};

struct AlbumInfoDto {
  std::optional<qint64> albumId;
  std::optional<QString> albumName;
  std::optional<QString> albumCoverUrl;
  std::optional<QString> resourceType;
  qint64 itemCount = 0;

  static AlbumInfoDto fromJson(const JsonReader& json);
  AlbumInfo toEntity() const;

  template <typename V>
  void visitFields(V&& v) const {
    v("albumId", albumId);
    v("albumName", albumName);
    v("albumCoverUrl", albumCoverUrl);
    v("resourceType", resourceType);
    v("itemCount", itemCount);
  }
  LK_PLAN_RECORD_FORMS(AlbumInfoDto)
};

struct PlanDetailDto {
  std::optional<qint64> planId;
  std::optional<QString> planName;
  std::optional<QString> planDesc;
  std::optional<QString> planCoverUrl;
  std::optional<QString> planType;
  std::vector<PlanDetailResourceDto> planResources;
  std::vector<AlbumInfoDto> albums;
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
  std::optional<qint64> accountPlanId;
  std::optional<qint64> fromPlanId;
  std::optional<QString> createdAt;
  std::optional<QString> tag;
  std::optional<QString> tagColor;
  std::optional<StudyPlanDayPageDto> studyPlanDetail;

  static PlanDetailDto fromJson(const JsonReader& json);
  PlanDetail toEntity() const;

  template <typename V>
  void visitFields(V&& v) const {
    v("planId", planId);
    v("planName", planName);
    v("planDesc", planDesc);
    v("planCoverUrl", planCoverUrl);
    v("planType", planType);
    v("planResources", planResources);
    v("albums", albums);
    v("planTotalItems", planTotalItems);
    v("planItemsPerDay", planItemsPerDay);
    v("planReviewCounts", planReviewCounts);
    v("status", status);
    v("startDate", startDate);
    v("currentDay", currentDay);
    v("totalDays", totalDays);
    v("completedTaskCount", completedTaskCount);
    v("totalTaskCount", totalTaskCount);
    v("progress", progress);
    v("consecutiveDays", consecutiveDays);
    v("joined", joined);
    v("accountPlanId", accountPlanId);
    v("fromPlanId", fromPlanId);
    v("createdAt", createdAt);
    v("tag", tag);
    v("tagColor", tagColor);
    v("studyPlanDetail", studyPlanDetail);
  }
  LK_PLAN_RECORD_FORMS(PlanDetailDto)
};

}  // namespace lk
