#pragma once
// The public plans anyone may join, one page at a time. Value records
// (equality, hash, text form, JSON writing; "copy with" is copy and assign).
#include "features/study_plan/domain/entities/plan_record_form.h"

#include <QString>

#include <optional>
#include <vector>

namespace lk {

struct PlanResource {
  qint64 albumId = 0;
  QString resourceType;

  template <typename V>
  void visitFields(V&& v) const {
    v("albumId", albumId);
    v("resourceType", resourceType);
  }
  LK_PLAN_RECORD_FORMS(PlanResource)
};

struct PublicPlan {
  qint64 planId = 0;
  QString planName;
  std::optional<QString> planDesc;
  std::optional<QString> planCoverUrl;
  std::vector<PlanResource> planResources;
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
  LK_PLAN_RECORD_FORMS(PublicPlan)
};

struct PublicPlanPage {
  qint64 total = 0;
  qint64 pageNo = 1;
  qint64 pageSize = 10;
  bool hasMore = false;
  std::vector<PublicPlan> items;

  template <typename V>
  void visitFields(V&& v) const {
    v("total", total);
    v("pageNo", pageNo);
    v("pageSize", pageSize);
    v("hasMore", hasMore);
    v("items", items);
  }
  LK_PLAN_RECORD_FORMS(PublicPlanPage)
};

}  // namespace lk
