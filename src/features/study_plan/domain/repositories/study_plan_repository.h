#pragma once
// The study-plan service as the reader and the players use it: completing the
// task of a finished resource. A refused answer throws AppException
// "完成任务失败: <msg>"; transport errors pass unchanged.
#include <QCoroTask>
#include <QtGlobal>

namespace lk {

class StudyPlanRepository {
 public:
  virtual ~StudyPlanRepository() = default;

  virtual QCoro::Task<void> completeTask(qint64 taskId) = 0;
};

}  // namespace lk
