#pragma once
// The learning records the study circle controller reads. A refusal throws
// AppException ("获取学习统计失败: <msg>", "获取学习历史失败: <msg>"); reading
// and transport errors pass through.
#include "features/study_circle/domain/entities/learning_statistics.h"

#include <QCoroTask>

#include <utility>
#include <vector>

namespace lk {

struct LearningHistoryPage {
  std::vector<LearningHistoryItem> items;
  qint64 total = 0;
  bool operator==(const LearningHistoryPage&) const = default;
};

class StudyCircleRepository {
 public:
  virtual ~StudyCircleRepository() = default;
  // `month` is sent as given ("2026-03").
  virtual QCoro::Task<LearningStatistics> getStatistics(QString month) = 0;
  virtual QCoro::Task<LearningHistoryPage> getHistory(int page, int pageSize) = 0;
};

}  // namespace lk
