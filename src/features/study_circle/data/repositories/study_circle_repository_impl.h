#pragma once
// Checks the envelopes of the learning records (success and a result) and
// converts the models; the service's code is not examined.
#include "features/study_circle/data/datasources/study_circle_api.h"
#include "features/study_circle/domain/repositories/study_circle_repository.h"

namespace lk {

class StudyCircleRepositoryImpl : public StudyCircleRepository {
 public:
  explicit StudyCircleRepositoryImpl(StudyCircleApi api) : api_(api) {}

  QCoro::Task<LearningStatistics> getStatistics(QString month) override;
  QCoro::Task<LearningHistoryPage> getHistory(int page, int pageSize) override;

 private:
  StudyCircleApi api_;
};

}  // namespace lk
