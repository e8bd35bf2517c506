#pragma once
// The daily-tasks page's controller: the selected day's tasks across plans,
// the shown week's completion calendar, pull-to-refresh, completions reported
// by the reader and the players, and the ear-training selection. Handlers
// overlap; only the newest day load and the newest week load apply a reply,
// and only while the day or week it was asked for is still shown. A week
// reply gets the selected day's counts when a newer day reply was applied.
#include "features/study_plan/domain/repositories/study_plan_repository.h"
#include "features/study_plan/presentation/blocs/daily_tasks_event.h"
#include "features/study_plan/presentation/blocs/daily_tasks_state.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace lk {

class DailyTasksBloc : public QObject, public Bloc<DailyTasksEvent, DailyTasksState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the daily-tasks route")

 public:
  static inline const QString kDetailError = QStringLiteral("任务加载失败，请重试");
  static inline const QString kWeekError = QStringLiteral("本周完成情况加载失败，请重试");

  explicit DailyTasksBloc(std::shared_ptr<StudyPlanRepository> repository, QObject* parent = nullptr);

  const DailyTasksLoadedState* loaded() const { return std::get_if<DailyTasksLoadedState>(&state()); }
  const std::shared_ptr<StudyPlanRepository>& repository() const { return repository_; }

  // Local completions merged into a day: completed tasks become new objects
  // with the flag set, counts recounted (group task counts stay).
  static DailyTasksDataRef withCompletedTasks(const DailyTasksDataRef& data, const QSet<qint64>& completed);
  // The calendar with the given day's counts and status from the data
  // (never for a "future" day); unchanged when either is absent.
  static std::optional<TaskCalendarEntity> calendarWithDetail(const std::optional<TaskCalendarEntity>& calendar,
                                                              const DailyTasksDataRef& data, const QDate& date);

 Q_SIGNALS:
  void viewChanged();

 protected:
  void onStateChanged(const DailyTasksState&, const DailyTasksState&) override { Q_EMIT viewChanged(); }

 private:
  using Emit = Emitter<DailyTasksState>;
  QCoro::Task<> onLoadData(const dailyTasks::LoadDailyTasksDataEvent& event, Emit& emitter);
  QCoro::Task<> onRefresh(const dailyTasks::RefreshDailyTasksDataEvent& event, Emit& emitter);
  QCoro::Task<> onSelectDate(const dailyTasks::DailyTasksSelectDateEvent& event, Emit& emitter);
  QCoro::Task<> onChangeWeek(const dailyTasks::DailyTasksChangeWeekEvent& event, Emit& emitter);
  QCoro::Task<> onRetryWeek(const dailyTasks::DailyTasksRetryWeekEvent& event, Emit& emitter);
  QCoro::Task<> onUpdateLocalCompletedTasks(const dailyTasks::UpdateLocalCompletedTasksEvent& event, Emit& emitter);
  QCoro::Task<> onToggleEarTrainingMode(const dailyTasks::ToggleEarTrainingModeEvent& event, Emit& emitter);
  QCoro::Task<> onToggleTaskSelection(const dailyTasks::ToggleTaskSelectionEvent& event, Emit& emitter);

  QCoro::Task<> loadDetail(Emit& emitter, bool useServerToday = false);
  QCoro::Task<> loadWeek(Emit& emitter);
  // A day load and a week load at the same time, waiting for both.
  QCoro::Task<> loadBoth(Emit& emitter);

  std::shared_ptr<StudyPlanRepository> repository_;
  int detailGeneration_ = 0;
  int weekGeneration_ = 0;
  int detailRevision_ = 0;
};

}  // namespace lk
