#pragma once
// The results of creating a plan, joining one and completing a task.
#include "features/study_plan/domain/entities/create_plan_result.h"
#include "features/study_plan/domain/entities/plan_record_form.h"

namespace lk {

struct CreatePlanResultDto {
  qint64 planId = 0;
  qint64 studyTotalDays = 0;

  static CreatePlanResultDto fromJson(const JsonReader& json);
  CreatePlanResult toEntity() const { return CreatePlanResult{planId, studyTotalDays}; }

  template <typename V>
  void visitFields(V&& v) const {
    v("planId", planId);
    v("studyTotalDays", studyTotalDays);
  }
  LK_PLAN_RECORD_FORMS(CreatePlanResultDto)
};

struct JoinPlanResultDto {
  qint64 accountPlanId = 0;
  qint64 studyTotalDays = 0;

  static JoinPlanResultDto fromJson(const JsonReader& json);

  template <typename V>
  void visitFields(V&& v) const {
    v("accountPlanId", accountPlanId);
    v("studyTotalDays", studyTotalDays);
  }
  LK_PLAN_RECORD_FORMS(JoinPlanResultDto)
};

struct TaskCompleteResultDto {
  qint64 taskId = 0;
  std::optional<QString> completeTime;

  static TaskCompleteResultDto fromJson(const JsonReader& json);

  template <typename V>
  void visitFields(V&& v) const {
    v("taskId", taskId);
    v("completeTime", completeTime);
  }
  LK_PLAN_RECORD_FORMS(TaskCompleteResultDto)
};

}  // namespace lk
