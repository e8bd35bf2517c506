#pragma once
// The public-plans reply (featured challenges and recommended courses).
#include "features/study_plan/domain/entities/public_plan.h"

namespace lk {

struct PlanResourceDto {
  std::optional<qint64> albumId;
  std::optional<QString> resourceType;

  static PlanResourceDto fromJson(const JsonReader& json);

  template <typename V>
  void visitFields(V&& v) const {
    v("albumId", albumId);
    v("resourceType", resourceType);
  }
  LK_PLAN_RECORD_FORMS(PlanResourceDto)
};

struct PublicPlanDto {
  std::optional<qint64> planId;
  std::optional<QString> planName;
  std::optional<QString> planDesc;
  std::optional<QString> planCoverUrl;
  std::vector<PlanResourceDto> planResources;
  qint64 planTotalItems = 0;
  qint64 planItemsPerDay = 1;
  std::optional<QString> planReviewCounts;
  qint64 studyTotalDays = 0;
  qint64 studyCount = 0;
  std::optional<QString> tag;
  std::optional<QString> tagColor;
  std::optional<QString> status;
  std::optional<QString> startTime;
  std::optional<QString> endTime;
  std::vector<QString> participantAvatars;
  std::optional<QString> level;
  std::optional<QString> levelName;
  std::optional<QString> ageRange;
  bool joined = false;
  std::optional<qint64> accountPlanId;

  static PublicPlanDto fromJson(const JsonReader& json);
  PublicPlan toEntity() const;

  template <typename V>
  void visitFields(V&& v) const {
    v("planId", planId);
    v("planName", planName);
    v("planDesc", planDesc);
    v("planCoverUrl", planCoverUrl);
    v("planResources", planResources);
    v("planTotalItems", planTotalItems);
    v("planItemsPerDay", planItemsPerDay);
    v("planReviewCounts", planReviewCounts);
    v("studyTotalDays", studyTotalDays);
    v("studyCount", studyCount);
    v("tag", tag);
    v("tagColor", tagColor);
    v("status", status);
    v("startTime", startTime);
    v("endTime", endTime);
    v("participantAvatars", participantAvatars);
    v("level", level);
    v("levelName", levelName);
    v("ageRange", ageRange);
    v("joined", joined);
    v("accountPlanId", accountPlanId);
  }
  LK_PLAN_RECORD_FORMS(PublicPlanDto)
};

struct PublicPlanPageDto {
  qint64 total = 0;
  qint64 pageNo = 1;
  qint64 pageSize = 10;
  bool hasMore = false;
  std::vector<PublicPlanDto> items;

  static PublicPlanPageDto fromJson(const JsonReader& json);
  PublicPlanPage toEntity() const;

  template <typename V>
  void visitFields(V&& v) const {
    v("total", total);
    v("pageNo", pageNo);
    v("pageSize", pageSize);
    v("hasMore", hasMore);
    v("items", items);
  }
  LK_PLAN_RECORD_FORMS(PublicPlanPageDto)
};

}  // namespace lk
