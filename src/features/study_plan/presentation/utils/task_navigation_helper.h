#pragma once
// Opens a tapped plan task: a picture book in the reader, a video or a song in
// the app-wide player, with the day's tasks of that type as the plan context,
// and returns the task ids completed during the visit (nothing when none, for
// other types, or when the asking view went meanwhile).
//
// A player reports what it completed in its state, which a later start can
// replace (the video page's switch to ear training replaces the page and stops
// the video), so the ids the player publishes for the playback started here
// are collected while its page is open and returned when the page goes,
// popped or replaced.
#include "features/study_plan/domain/entities/daily_tasks.h"
#include "features/study_plan/domain/entities/plan_detail.h"
#include "features/study_plan/domain/entities/plan_task_context.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lk {

class Router;
class StudyPlanRepository;

// What a task tap reaches: the router and the two app-wide players. A player
// is a way to watch its state changes, a start (the plan request) and a
// reading of the ids completed for a playback of a context's task list.
struct TaskNavigationTargets {
  struct Player {
    std::function<QMetaObject::Connection(std::function<void()>)> watch;
    std::function<void(const PlanTaskContext&, std::shared_ptr<StudyPlanRepository>)> start;
    std::function<QSet<qint64>(const PlanTaskContext&)> completedFor;
  };
  QPointer<Router> router;
  Player video;
  Player song;

  // The mounted root's router and players.
  static TaskNavigationTargets app();
};

class TaskNavigationHelper {
 public:
  TaskNavigationHelper() = delete;

  // `tasks`: the day's tasks (DailyTasksData.tasks); `completedIds`: the
  // caller's locally completed ids joined with the session cache.
  static QCoro::Task<std::optional<QSet<qint64>>> handleTaskTap(std::vector<DailyTaskRef> tasks, QObject* view,
                                                                QSet<qint64> completedIds,
                                                                std::shared_ptr<StudyPlanRepository> repository,
                                                                DailyTaskRef tappedTask,
                                                                TaskNavigationTargets targets = TaskNavigationTargets::app());
  // The same for a plan day's task at `tappedIndex` (tasks without an id
  // reach the reader and the players as 0).
  static QCoro::Task<std::optional<QSet<qint64>>> handlePlanDayTaskTap(std::vector<TaskItem> tasks, int tappedIndex,
                                                                       QObject* view, QSet<qint64> completedIds,
                                                                       std::shared_ptr<StudyPlanRepository> repository,
                                                                       TaskNavigationTargets targets = TaskNavigationTargets::app());

  // One task as the helper sees it, whatever list it came from.
  struct Entry {
    qint64 taskId = 0;
    qint64 resourceId = 0;
    QString resourceType;
    QString title;
    std::optional<QString> coverUrl;
    bool isCompleted = false;
  };
  // The context of the tapped entry: the entries of its type in order, the
  // target its position; nothing for an index outside the list.
  static std::optional<PlanTaskContext> buildContext(const std::vector<Entry>& entries, int tappedIndex,
                                                     const QSet<qint64>& completedIds);

 private:
  static QCoro::Task<std::optional<QSet<qint64>>> open(std::vector<Entry> entries, int tappedIndex, QPointer<QObject> view,
                                                       QSet<qint64> completedIds,
                                                       std::shared_ptr<StudyPlanRepository> repository,
                                                       TaskNavigationTargets targets);
};

}  // namespace lk
