#pragma once
// The plan detail page's controller: one plan's detail with its first page of
// days, further pages of four days merged by day number, join, delete, and the
// task completions the reader and the players report. Handlers overlap; a
// load raises the generation, so a late page or join of an earlier load (or of
// another sign-in) is dropped. `onJoined` is told of a join even when the page
// went meanwhile; a failure inside it is logged and does not undo the join.
#include "features/study_plan/domain/repositories/study_plan_repository.h"
#include "features/study_plan/presentation/blocs/plan_detail_event.h"
#include "features/study_plan/presentation/blocs/plan_detail_state.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace lk {

class PlanDetailBloc : public QObject, public Bloc<PlanDetailEvent, PlanDetailState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the plan detail route")
  Q_PROPERTY(QString status READ status NOTIFY viewChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY viewChanged)
  Q_PROPERTY(bool hasMoreDays READ hasMoreDays NOTIFY viewChanged)
  Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY viewChanged)
  Q_PROPERTY(bool isJoining READ isJoining NOTIFY viewChanged)
  Q_PROPERTY(bool isDeleting READ isDeleting NOTIFY viewChanged)

 public:
  static constexpr int kPageSize = 4;
  using JoinedCallback = std::function<void(qint64 accountPlanId)>;

  PlanDetailBloc(std::shared_ptr<StudyPlanRepository> repository, JoinedCallback onJoined = {},
                 QObject* parent = nullptr);

  const PlanDetailLoadedState* loaded() const { return std::get_if<PlanDetailLoadedState>(&state()); }
  const std::shared_ptr<StudyPlanRepository>& repository() const { return repository_; }

  // "initial", "loading", "loaded", "error", "deleted"
  QString status() const;
  QString errorMessage() const;
  bool hasMoreDays() const { return loaded() && loaded()->hasMoreDays; }
  bool isLoadingMore() const { return loaded() && loaded()->isLoadingMore; }
  bool isJoining() const { return loaded() && loaded()->isJoining; }
  bool isDeleting() const { return loaded() && loaded()->isDeleting; }

  Q_INVOKABLE void loadPlanDetail(qint64 planId) { add(planDetail::LoadPlanDetailEvent{planId}); }
  Q_INVOKABLE void loadMoreDays() { add(planDetail::LoadMoreDaysEvent{}); }
  Q_INVOKABLE void joinPlan(qint64 planId) { add(planDetail::JoinPlanEvent{planId}); }
  Q_INVOKABLE void deletePlan(qint64 planId) { add(planDetail::DeletePlanEvent{planId}); }
  void updateLocalCompletedTasks(QSet<qint64> ids) { add(planDetail::UpdateLocalCompletedTasksEvent{std::move(ids)}); }

 Q_SIGNALS:
  void viewChanged();
  // The plan was deleted: the page reports it and closes.
  void deleted();

 protected:
  void onStateChanged(const PlanDetailState& previous, const PlanDetailState& next) override;

 private:
  QCoro::Task<> onLoadDetail(const planDetail::LoadPlanDetailEvent& event, Emitter<PlanDetailState>& emitter);
  QCoro::Task<> onLoadMoreDays(const planDetail::LoadMoreDaysEvent& event, Emitter<PlanDetailState>& emitter);
  QCoro::Task<> onJoinPlan(const planDetail::JoinPlanEvent& event, Emitter<PlanDetailState>& emitter);
  QCoro::Task<> onUpdateLocalCompletedTasks(const planDetail::UpdateLocalCompletedTasksEvent& event,
                                            Emitter<PlanDetailState>& emitter);
  QCoro::Task<> onDeletePlan(const planDetail::DeletePlanEvent& event, Emitter<PlanDetailState>& emitter);
  // A reply started under `generation` and `revision` no longer applies.
  bool stale(int generation, int revision) const;

  std::shared_ptr<StudyPlanRepository> repository_;
  JoinedCallback onJoined_;
  std::optional<qint64> lastPlanId_;
  int generation_ = 0;  // raised by every load
};

}  // namespace lk
