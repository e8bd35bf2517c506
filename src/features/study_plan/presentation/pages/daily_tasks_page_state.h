#pragma once
// The daily-tasks page's view of its controller: the week strip's days, the
// selected day's row, the task area (skeleton, error or list), the plan
// groups with their cards and the ear-training bar, and the page's own
// operations (task taps through the task navigation, starting ear training,
// pull-to-refresh that listens before it asks).
#include "features/media_player/presentation/bloc/music_player_event.h"
#include "features/study_plan/presentation/blocs/daily_tasks_bloc.h"
#include "features/study_plan/presentation/utils/task_navigation_helper.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>

namespace lk {

class DailyTasksPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the daily-tasks route")
  Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY viewChanged)
  Q_PROPERTY(QString weekTitle READ weekTitle NOTIFY viewChanged)
  Q_PROPERTY(QVariantList weekDays READ weekDays NOTIFY viewChanged)
  Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY viewChanged)
  Q_PROPERTY(bool isWeekLoading READ isWeekLoading NOTIFY viewChanged)
  Q_PROPERTY(bool hasWeekError READ hasWeekError NOTIFY viewChanged)
  Q_PROPERTY(QString selectedDateKey READ selectedDateKey NOTIFY viewChanged)
  Q_PROPERTY(QString selectedDayText READ selectedDayText NOTIFY viewChanged)
  Q_PROPERTY(bool isTodaySelected READ isTodaySelected NOTIFY viewChanged)
  Q_PROPERTY(QString contentKind READ contentKind NOTIFY viewChanged)
  Q_PROPERTY(bool showRefreshFailedLine READ showRefreshFailedLine NOTIFY viewChanged)
  Q_PROPERTY(int totalCount READ totalCount NOTIFY viewChanged)
  Q_PROPERTY(int completedCount READ completedCount NOTIFY viewChanged)
  Q_PROPERTY(QVariantList planGroups READ planGroups NOTIFY viewChanged)
  Q_PROPERTY(bool hasTasks READ hasTasks NOTIFY viewChanged)
  Q_PROPERTY(bool showEarTrainingBar READ showEarTrainingBar NOTIFY viewChanged)
  Q_PROPERTY(bool isEarTrainingMode READ isEarTrainingMode NOTIFY viewChanged)
  Q_PROPERTY(int selectedCount READ selectedCount NOTIFY viewChanged)

 public:
  // What the page reaches outside: the task navigation's targets and the
  // app-wide audio player's track list (real ones by default).
  struct Collaborators {
    std::function<TaskNavigationTargets()> targets;
    std::function<void(const MusicPlayerInitializeFromTracksEvent&)> playTracks;
  };

  DailyTasksPageState(DailyTasksBloc* bloc, QObject* page, Collaborators collaborators = {});

  DailyTasksBloc* bloc() const { return bloc_; }

  bool isLoaded() const { return loaded() != nullptr; }
  QString weekTitle() const;
  // Seven maps, Monday first: dateKey, weekday, day, isFuture, isSelected,
  // isToday, status, showIncompleteDot, accessibleLabel.
  QVariantList weekDays() const;
  bool canGoForward() const;
  bool isWeekLoading() const { return loaded() && loaded()->isWeekLoading; }
  bool hasWeekError() const { return loaded() && loaded()->weekError.has_value(); }
  QString selectedDateKey() const;
  // "2025年3月7日", with " · 今天" when it is today.
  QString selectedDayText() const;
  bool isTodaySelected() const;
  // "skeleton", "error" or "list".
  QString contentKind() const;
  bool showRefreshFailedLine() const { return loaded() && loaded()->data && loaded()->detailError.has_value(); }
  int totalCount() const;
  int completedCount() const;
  // Maps: planName, completedCount, taskCount, tasks (maps: taskId, flatIndex,
  // resourceType, title, coverUrl, completed, selected, selectable).
  QVariantList planGroups() const;
  bool hasTasks() const { return loaded() && loaded()->data && !loaded()->data->tasks.empty(); }
  bool showEarTrainingBar() const;
  bool isEarTrainingMode() const { return loaded() && loaded()->isEarTrainingMode; }
  int selectedCount() const { return loaded() ? int(loaded()->selectedTaskIds.size()) : 0; }

  Q_INVOKABLE void selectDate(const QString& dateKey);
  Q_INVOKABLE void backToToday();
  Q_INVOKABLE void retryDay();
  Q_INVOKABLE void previousWeek();
  Q_INVOKABLE void nextWeek();
  // The end of a swipe over the strip that moved `dx` in all.
  Q_INVOKABLE void weekSwipeEnded(qreal dx);
  Q_INVOKABLE void retryWeek();
  Q_INVOKABLE void toggleEarTrainingMode();
  // A tap on the card of the flat list's task at `flatIndex`.
  Q_INVOKABLE void tapTask(int flatIndex);
  Q_INVOKABLE void startEarTraining();
  // Starts a refresh; `refreshFinished(token, success)` answers it.
  Q_INVOKABLE int pullToRefresh();

 Q_SIGNALS:
  void viewChanged();
  void refreshFinished(int token, bool success);

 private:
  const DailyTasksLoadedState* loaded() const { return bloc_ ? bloc_->loaded() : nullptr; }
  QCoro::Task<> openTask(DailyTaskRef task);
  void settleRefreshes(bool closing);

  QPointer<DailyTasksBloc> bloc_;
  QPointer<QObject> page_;
  Collaborators collaborators_;
  // Refreshes waiting for their answer: token → (refresh version, day) of the
  // state they were asked from.
  struct PendingRefresh {
    int version = 0;
    QDate date;
  };
  std::map<int, PendingRefresh> pendingRefreshes_;
  int nextRefreshToken_ = 0;
};

}  // namespace lk
