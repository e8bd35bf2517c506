#pragma once
// The ids of the plan tasks completed in the reader or a player since the
// last sign-in change, for the life of the process (never stored), so a task
// finished from one plan screen shows as done on every other one before the
// service's next answer says so. UI thread only.
#include <QList>
#include <QSet>
#include <QtGlobal>

namespace lk {

class StudyPlanCompletedTaskSessionCache {
 public:
  StudyPlanCompletedTaskSessionCache() = delete;

  template <typename Ids>
  static void addAll(const Ids& ids) {
    for (qint64 id : ids) add(id);
  }
  // A copy, in insertion order; later additions do not show in it.
  static QList<qint64> snapshot();
  static QSet<qint64> snapshotSet();
  static bool contains(qint64 taskId);
  static void clear();

 private:
  static void add(qint64 taskId);
};

}  // namespace lk
