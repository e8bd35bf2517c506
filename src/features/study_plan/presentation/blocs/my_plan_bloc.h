#pragma once
// The personal plans tab (个人计划): the user's plans in pages of 20, this
// week's overview, today's tasks across plans with the week's calendar, and
// completions reported by the reader and the players. Handlers overlap; a load
// generation, a today's-tasks generation and the sign-in revision decide which
// results still count; a session reset makes every running load stale.
#include "features/study_plan/domain/repositories/study_plan_repository.h"
#include "features/study_plan/presentation/blocs/my_plan_event.h"
#include "features/study_plan/presentation/blocs/my_plan_state.h"
#include "features/study_plan/presentation/blocs/study_plan_today_loader.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace lk {

class MyPlanBloc : public QObject, public Bloc<MyPlanEvent, MyPlanState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the study-plan page")

 public:
  static constexpr int kPageSize = 20;

  explicit MyPlanBloc(std::shared_ptr<StudyPlanRepository> repository, QObject* parent = nullptr);

  const MyPlanLoadedState* loaded() const { return std::get_if<MyPlanLoadedState>(&state()); }

 Q_SIGNALS:
  void viewChanged();

 protected:
  void onStateChanged(const MyPlanState&, const MyPlanState&) override { Q_EMIT viewChanged(); }

 private:
  using Emit = Emitter<MyPlanState>;

  QCoro::Task<> onLoadData(const myPlan::LoadMyPlanDataEvent& event, Emit& emitter);
  QCoro::Task<> onResetSession(const myPlan::MyPlanResetSessionEvent& event, Emit& emitter);
  QCoro::Task<> onRefresh(const myPlan::RefreshMyPlanDataEvent& event, Emit& emitter);
  QCoro::Task<> onLoadMore(const myPlan::LoadMoreMyPlanEvent& event, Emit& emitter);
  QCoro::Task<> onLoadDailyTasks(const myPlan::LoadDailyTasksEvent& event, Emit& emitter);
  QCoro::Task<> onUpdateLocalCompletedDailyTasks(const myPlan::UpdateLocalCompletedDailyTasksEvent& event, Emit& emitter);
  QCoro::Task<> onSyncCompletedDailyTasksFromSession(const myPlan::SyncCompletedDailyTasksFromSessionEvent& event,
                                                     Emit& emitter);

  QCoro::Task<> loadPage(Emit emitter, bool isRefresh);
  QCoro::Task<> publishTaskCalendar(Emit emitter, studyPlanToday::CalendarResult calendar, int dailyGeneration,
                                    int revision);
  // The caller tests its emitter first.
  bool staleLoad(int loadGeneration, int revision) const;
  bool staleDaily(int dailyGeneration, int revision) const;

  std::shared_ptr<StudyPlanRepository> repository_;
  int loadGeneration_ = 0;
  int dailyTasksGeneration_ = 0;
};

}  // namespace lk
