#include "features/study_plan/data/models/my_plan_dto.h"
#include "features/study_plan/data/models/plan_json_rules.h"
#include "features/study_plan/data/models/public_plan_dto.h"

namespace lk {

using namespace planJson;

PlanResourceDto PlanResourceDto::fromJson(const JsonReader& json) {
  return PlanResourceDto{optInt(json, "albumId"), optText(json, "resourceType")};
}

PublicPlanDto PublicPlanDto::fromJson(const JsonReader& json) {
  PublicPlanDto dto;
  dto.planId = optInt(json, "planId");
  dto.planName = optText(json, "planName");
  dto.planDesc = optText(json, "planDesc");
  dto.planCoverUrl = optText(json, "planCoverUrl");
  dto.planResources = listOf(json, "planResources", [](const JsonReader& e) { return PlanResourceDto::fromJson(e); });
  dto.planTotalItems = intOr(json, "planTotalItems", 0);
  dto.planItemsPerDay = intOr(json, "planItemsPerDay", 1);
  dto.planReviewCounts = optText(json, "planReviewCounts");
  dto.studyTotalDays = intOr(json, "studyTotalDays", 0);
  dto.studyCount = intOr(json, "studyCount", 0);
  dto.tag = optText(json, "tag");
  dto.tagColor = optText(json, "tagColor");
  dto.status = optText(json, "status");
  dto.startTime = optText(json, "startTime");
  dto.endTime = optText(json, "endTime");
  if (const std::optional<JsonReader> avatars = json.optArray("participantAvatars")) {
    for (std::size_t i = 0; i < avatars->size(); ++i) dto.participantAvatars.push_back(avatars->at(i).asQString());
  }
  dto.level = optText(json, "level");
  dto.levelName = optText(json, "levelName");
  dto.ageRange = optText(json, "ageRange");
  dto.joined = flagOr(json, "joined", false);
  dto.accountPlanId = optInt(json, "accountPlanId");
  return dto;
}

PublicPlan PublicPlanDto::toEntity() const {
  PublicPlan plan;
  plan.planId = planId.value_or(0);
  plan.planName = planName.value_or(QString());
  plan.planDesc = planDesc;
  plan.planCoverUrl = planCoverUrl;
  for (const PlanResourceDto& r : planResources)
    plan.planResources.push_back(PlanResource{r.albumId.value_or(0), r.resourceType.value_or(QString())});
  plan.planTotalItems = planTotalItems;
  plan.planItemsPerDay = planItemsPerDay;
  plan.planReviewCounts = planReviewCounts;
  plan.studyTotalDays = studyTotalDays;
  plan.studyCount = studyCount;
  plan.tag = tag;
  plan.tagColor = tagColor;
  plan.status = status;
  plan.startTime = startTime;
  plan.endTime = endTime;
  plan.participantAvatars = participantAvatars;
  plan.level = level;
  plan.levelName = levelName;
  plan.ageRange = ageRange;
  plan.joined = joined;
  plan.accountPlanId = accountPlanId;
  return plan;
}

PublicPlanPageDto PublicPlanPageDto::fromJson(const JsonReader& json) {
  json.asObject();
  PublicPlanPageDto dto;
  dto.total = intOr(json, "total", 0);
  dto.pageNo = intOr(json, "pageNo", 1);
  dto.pageSize = intOr(json, "pageSize", 10);
  dto.hasMore = flagOr(json, "hasMore", false);
  dto.items = listOf(json, "items", [](const JsonReader& e) { return PublicPlanDto::fromJson(e); });
  return dto;
}

PublicPlanPage PublicPlanPageDto::toEntity() const {
  PublicPlanPage page{total, pageNo, pageSize, hasMore, {}};
  for (const PublicPlanDto& item : items) page.items.push_back(item.toEntity());
  return page;
}

MyPlanDto MyPlanDto::fromJson(const JsonReader& json) {
  MyPlanDto dto;
  dto.planId = intOr(json, "planId", 0);
  dto.planName = textOr(json, "planName", QString());
  dto.planCoverUrl = optText(json, "planCoverUrl");
  dto.status = textOr(json, "status", QStringLiteral("active"));
  dto.startDate = optText(json, "startDate");
  dto.currentDay = intOr(json, "currentDay", 0);
  dto.totalDays = intOr(json, "totalDays", 0);
  dto.completedTaskCount = intOr(json, "completedTaskCount", 0);
  dto.totalTaskCount = intOr(json, "totalTaskCount", 0);
  dto.progress = decimal(json, "progress");
  dto.todayTaskCount = intOr(json, "todayTaskCount", 0);
  dto.todayCompletedCount = intOr(json, "todayCompletedCount", 0);
  dto.consecutiveDays = intOr(json, "consecutiveDays", 0);
  dto.planItemsPerDay = intOr(json, "planItemsPerDay", 1);
  dto.planReviewCounts = optText(json, "planReviewCounts");
  dto.fromPlanId = optInt(json, "fromPlanId");
  dto.createdAt = optText(json, "createdAt");
  return dto;
}

MyPlanPageDto MyPlanPageDto::fromJson(const JsonReader& json) {
  json.asObject();
  MyPlanPageDto dto;
  dto.total = intOr(json, "total", 0);
  dto.pageNo = intOr(json, "pageNo", 1);
  dto.pageSize = intOr(json, "pageSize", 10);
  dto.hasMore = flagOr(json, "hasMore", false);
  dto.items = listOf(json, "items", [](const JsonReader& e) { return MyPlanDto::fromJson(e); });
  return dto;
}

MyPlanPage MyPlanPageDto::toEntity() const {
  MyPlanPage page{total, pageNo, hasMore, {}};
  for (const MyPlanDto& item : items) page.items.push_back(item.toEntity());
  return page;
}

}  // namespace lk
