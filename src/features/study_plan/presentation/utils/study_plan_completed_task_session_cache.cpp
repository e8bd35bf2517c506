#include "features/study_plan/presentation/utils/study_plan_completed_task_session_cache.h"

namespace lk {

namespace {

struct CompletedTaskSessionIds {
  QList<qint64> ordered;
  QSet<qint64> members;
};

CompletedTaskSessionIds& completedTaskSessionIds() {
  static CompletedTaskSessionIds ids;
  return ids;
}

}  // namespace

void StudyPlanCompletedTaskSessionCache::add(qint64 taskId) {
  CompletedTaskSessionIds& ids = completedTaskSessionIds();
  if (ids.members.contains(taskId)) return;
  ids.members.insert(taskId);
  ids.ordered.append(taskId);
}

QList<qint64> StudyPlanCompletedTaskSessionCache::snapshot() { return completedTaskSessionIds().ordered; }

QSet<qint64> StudyPlanCompletedTaskSessionCache::snapshotSet() { return completedTaskSessionIds().members; }

bool StudyPlanCompletedTaskSessionCache::contains(qint64 taskId) { return completedTaskSessionIds().members.contains(taskId); }

void StudyPlanCompletedTaskSessionCache::clear() {
  completedTaskSessionIds().ordered.clear();
  completedTaskSessionIds().members.clear();
}

}  // namespace lk
