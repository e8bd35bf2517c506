#pragma once
#include "features/study_plan/data/datasources/study_plan_api.h"
#include "features/study_plan/domain/repositories/study_plan_repository.h"

namespace lk {

class StudyPlanRepositoryImpl : public StudyPlanRepository {
 public:
  explicit StudyPlanRepositoryImpl(StudyPlanApi api) : api_(api) {}

  QCoro::Task<void> completeTask(qint64 taskId) override;

 private:
  StudyPlanApi api_;
};

}  // namespace lk
