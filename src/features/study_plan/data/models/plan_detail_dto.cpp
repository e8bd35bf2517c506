#include "features/study_plan/data/models/plan_detail_dto.h"

#include "features/study_plan/data/models/plan_json_rules.h"

namespace lk {

using namespace planJson;

TaskItemDto TaskItemDto::fromJson(const JsonReader& json) {
  TaskItemDto dto;
  dto.taskId = optInt(json, "taskId");
  dto.resourceId = optInt(json, "resourceId");
  dto.resourceType = optText(json, "resourceType");
  dto.title = optText(json, "title");
  dto.coverUrl = optText(json, "coverUrl");
  dto.albumId = optInt(json, "albumId");
  dto.taskType = optText(json, "taskType");
  dto.sortOrder = intOr(json, "sortOrder", 0);
  dto.completeTime = optText(json, "completeTime");
  return dto;
}

TaskItemDto TaskItemDto::fromDailyJson(const JsonReader& json) {
  TaskItemDto dto;
  dto.taskId = requireInt(json, "taskId");
  dto.resourceId = requireInt(json, "resourceId");
  dto.resourceType = requireText(json, "resourceType");
  dto.title = requireText(json, "title");
  dto.coverUrl = optText(json, "coverUrl");
  dto.albumId = optInt(json, "albumId");
  dto.taskType = requireText(json, "taskType");
  dto.sortOrder = requireInt(json, "sortOrder");
  dto.completeTime = optText(json, "completeTime");
  return dto;
}

TaskItem TaskItemDto::toEntity() const {
  return TaskItem{taskId, resourceId.value_or(0), resourceType.value_or(QString()), title.value_or(QString()),
                  coverUrl, completeTime};
}

StudyPlanDayDto StudyPlanDayDto::fromJson(const JsonReader& json) {
  StudyPlanDayDto dto;
  dto.dayNum = intOr(json, "dayNum", 0);
  dto.planDate = optText(json, "planDate");
  dto.taskCount = intOr(json, "taskCount", 0);
  dto.completedCount = intOr(json, "completedCount", 0);
  dto.title = optText(json, "title");
  dto.items = listOf(json, "items", [](const JsonReader& e) { return TaskItemDto::fromJson(e); });
  return dto;
}

StudyPlanDay StudyPlanDayDto::toEntity() const {
  StudyPlanDay day{dayNum, taskCount, completedCount, title, {}};
  day.items.reserve(items.size());
  for (const TaskItemDto& item : items) day.items.push_back(item.toEntity());
  return day;
}

StudyPlanDayPageDto StudyPlanDayPageDto::fromJson(const JsonReader& json) {
  StudyPlanDayPageDto dto;
  dto.totalDays = intOr(json, "totalDays", 0);
  dto.pageNo = intOr(json, "pageNo", 1);
  dto.pageSize = intOr(json, "pageSize", 7);
  dto.hasMore = flagOr(json, "hasMore", false);
  dto.items = listOf(json, "items", [](const JsonReader& e) { return StudyPlanDayDto::fromJson(e); });
  return dto;
}

PlanDetailResourceDto PlanDetailResourceDto::fromJson(const JsonReader& json) {
  return PlanDetailResourceDto{optInt(json, "albumId"), optText(json, "resourceType")};
}

AlbumInfoDto AlbumInfoDto::fromJson(const JsonReader& json) {
  AlbumInfoDto dto;
  dto.albumId = optInt(json, "albumId");
  dto.albumName = optText(json, "albumName");
  dto.albumCoverUrl = optText(json, "albumCoverUrl");
  dto.resourceType = optText(json, "resourceType");
  dto.itemCount = intOr(json, "itemCount", 0);
  return dto;
}

AlbumInfo AlbumInfoDto::toEntity() const {
  return AlbumInfo{albumId.value_or(0), albumName.value_or(QString()), albumCoverUrl, resourceType.value_or(QString())};
}

PlanDetailDto PlanDetailDto::fromJson(const JsonReader& json) {
  json.asObject();
  PlanDetailDto dto;
  dto.planId = optInt(json, "planId");
  dto.planName = optText(json, "planName");
  dto.planDesc = optText(json, "planDesc");
  dto.planCoverUrl = optText(json, "planCoverUrl");
  dto.planType = optText(json, "planType");
  dto.planResources = listOf(json, "planResources", [](const JsonReader& e) { return PlanDetailResourceDto::fromJson(e); });
  dto.albums = listOf(json, "albums", [](const JsonReader& e) { return AlbumInfoDto::fromJson(e); });
  dto.planTotalItems = intOr(json, "planTotalItems", 0);
  dto.planItemsPerDay = intOr(json, "planItemsPerDay", 1);
  dto.planReviewCounts = optText(json, "planReviewCounts");
  dto.status = optText(json, "status");
  dto.startDate = optText(json, "startDate");
  dto.currentDay = optInt(json, "currentDay");
  dto.totalDays = intOr(json, "totalDays", 0);
  dto.completedTaskCount = intOr(json, "completedTaskCount", 0);
  dto.totalTaskCount = intOr(json, "totalTaskCount", 0);
  dto.progress = decimal(json, "progress");
  dto.consecutiveDays = intOr(json, "consecutiveDays", 0);
  dto.joined = optFlag(json, "joined");
  dto.accountPlanId = optInt(json, "accountPlanId");
  dto.fromPlanId = optInt(json, "fromPlanId");
  dto.createdAt = optText(json, "createdAt");
  dto.tag = optText(json, "tag");
  dto.tagColor = optText(json, "tagColor");
  dto.studyPlanDetail = nested(json, "studyPlanDetail", [](const JsonReader& e) { return StudyPlanDayPageDto::fromJson(e); });
  return dto;
}

PlanDetail PlanDetailDto::toEntity() const {
  PlanDetail detail;
  detail.planId = planId.value_or(0);
  detail.planName = planName.value_or(QString());
  detail.planDesc = planDesc;
  detail.planCoverUrl = planCoverUrl;
  detail.planType = planType;
  for (const PlanDetailResourceDto& r : planResources) detail.planResources.push_back({r.resourceType.value_or(QString())});
  for (const AlbumInfoDto& a : albums) detail.albums.push_back(a.toEntity());
  detail.planTotalItems = planTotalItems;
  detail.planItemsPerDay = planItemsPerDay;
  detail.planReviewCounts = planReviewCounts;
  detail.status = status;
  detail.startDate = startDate;
  detail.currentDay = currentDay;
  detail.totalDays = totalDays >= 1 ? totalDays : (studyPlanDetail ? studyPlanDetail->totalDays : 0);
  detail.completedTaskCount = completedTaskCount;
  detail.totalTaskCount = totalTaskCount;
  detail.progress = progress;
  detail.consecutiveDays = consecutiveDays;
  detail.joined = joined;
  detail.fromPlanId = fromPlanId;
  detail.createdAt = createdAt;
  detail.tag = tag;
  detail.tagColor = tagColor;
  if (studyPlanDetail) {
    for (const StudyPlanDayDto& day : studyPlanDetail->items) detail.days.push_back(day.toEntity());
    detail.hasMoreDays = studyPlanDetail->hasMore;
  }
  return detail;
}

}  // namespace lk
