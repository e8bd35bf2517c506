#include "features/study_plan/presentation/blocs/plan_detail_bloc.h"

#include "core/error/exception_text.h"
#include "core/services/auth_session_service.h"
#include "features/study_plan/presentation/utils/study_plan_completed_task_session_cache.h"

#include <QDebug>

namespace lk {

namespace {

int planDetailRevision() { return AuthSessionService::instance().authSessionRevision(); }

void planDetailMergeDays(std::map<qint64, std::shared_ptr<const StudyPlanDay>>& days, const PlanDetail& page) {
  for (const StudyPlanDay& day : page.days) days[day.dayNum] = std::make_shared<const StudyPlanDay>(day);
}

}  // namespace

PlanDetailBloc::PlanDetailBloc(std::shared_ptr<StudyPlanRepository> repository, JoinedCallback onJoined, QObject* parent)
    : QObject(parent), Bloc(PlanDetailInitialState{}), repository_(std::move(repository)), onJoined_(std::move(onJoined)) {
  on<planDetail::LoadPlanDetailEvent>(&PlanDetailBloc::onLoadDetail);
  on<planDetail::LoadMoreDaysEvent>(&PlanDetailBloc::onLoadMoreDays);
  on<planDetail::JoinPlanEvent>(&PlanDetailBloc::onJoinPlan);
  on<planDetail::UpdateLocalCompletedTasksEvent>(&PlanDetailBloc::onUpdateLocalCompletedTasks);
  on<planDetail::DeletePlanEvent>(&PlanDetailBloc::onDeletePlan);
}

QString PlanDetailBloc::status() const {
  static const char* const kNames[] = {"initial", "loading", "loaded", "error", "deleted"};
  return QString::fromLatin1(kNames[state().index()]);
}

QString PlanDetailBloc::errorMessage() const {
  const auto* error = std::get_if<PlanDetailErrorState>(&state());
  return error ? error->message : QString();
}

void PlanDetailBloc::onStateChanged(const PlanDetailState& previous, const PlanDetailState& next) {
  Q_EMIT viewChanged();
  if (!std::holds_alternative<PlanDetailDeletedState>(previous) && std::holds_alternative<PlanDetailDeletedState>(next))
    Q_EMIT deleted();
}

bool PlanDetailBloc::stale(int generation, int revision) const {
  return generation != generation_ || revision != planDetailRevision();
}

QCoro::Task<> PlanDetailBloc::onLoadDetail(const planDetail::LoadPlanDetailEvent& event, Emitter<PlanDetailState>& emitter) {
  lastPlanId_ = event.planId;
  const int generation = ++generation_;
  const int revision = planDetailRevision();
  const qint64 planId = event.planId;
  emitter(PlanDetailLoadingState{});
  const std::shared_ptr<StudyPlanRepository> repository = repository_;
  try {
    const PlanDetailRef detail = co_await repository->getPlanDetail(planId, 1, kPageSize);
    if (emitter.isDone() || stale(generation, revision)) co_return;
    PlanDetailLoadedState next;
    next.planDetail = detail;
    planDetailMergeDays(next.dayTasks, *detail);
    next.loadedPageNo = 1;
    next.hasMoreDays = detail->hasMoreDays;
    next.localCompletedTaskIds = StudyPlanCompletedTaskSessionCache::snapshotSet();
    emitter(next);
  } catch (...) {
    const QString error = exceptionText(std::current_exception());
    if (emitter.isDone() || stale(generation, revision)) co_return;
    qInfo().noquote() << "加载计划详情失败:" << error;
    emitter(PlanDetailErrorState{QStringLiteral("加载失败: ") + error});
  }
}

QCoro::Task<> PlanDetailBloc::onLoadMoreDays(const planDetail::LoadMoreDaysEvent&, Emitter<PlanDetailState>& emitter) {
  const PlanDetailLoadedState* current = loaded();
  if (!current || !lastPlanId_ || current->isLoadingMore || !current->hasMoreDays) co_return;
  const int page = current->loadedPageNo + 1;
  const int generation = generation_;
  const int revision = planDetailRevision();
  const qint64 planId = *lastPlanId_;
  PlanDetailLoadedState busy = *current;
  busy.isLoadingMore = true;
  emitter(busy);
  const std::shared_ptr<StudyPlanRepository> repository = repository_;
  try {
    const PlanDetailRef detail = co_await repository->getPlanDetail(planId, page, kPageSize);
    if (emitter.isDone() || stale(generation, revision) || !loaded()) co_return;
    PlanDetailLoadedState next = *loaded();
    planDetailMergeDays(next.dayTasks, *detail);
    next.loadedPageNo = page;
    next.hasMoreDays = detail->hasMoreDays;
    next.isLoadingMore = false;
    emitter(next);
  } catch (...) {
    const QString error = exceptionText(std::current_exception());
    if (emitter.isDone()) co_return;
    qInfo().noquote() << "加载更多天数失败:" << error;
    if (stale(generation, revision) || !loaded()) co_return;
    PlanDetailLoadedState next = *loaded();
    next.isLoadingMore = false;
    emitter(next);
  }
}

QCoro::Task<> PlanDetailBloc::onJoinPlan(const planDetail::JoinPlanEvent& event, Emitter<PlanDetailState>& emitter) {
  const PlanDetailLoadedState* current = loaded();
  if (!current || current->isJoining) co_return;
  const int generation = generation_;
  const int revision = planDetailRevision();
  PlanDetailLoadedState busy = *current;
  busy.isJoining = true;
  emitter(busy);
  const std::shared_ptr<StudyPlanRepository> repository = repository_;
  const JoinedCallback onJoined = onJoined_;  // told even after the page went
  const qint64 planId = event.planId;
  qint64 accountPlanId = 0;
  try {
    accountPlanId = co_await repository->joinPlan(planId);
  } catch (...) {
    const QString error = exceptionText(std::current_exception());
    if (emitter.isDone()) co_return;
    qInfo().noquote() << "加入计划失败:" << error;
    if (stale(generation, revision) || !loaded()) co_return;
    PlanDetailLoadedState next = *loaded();
    next.isJoining = false;
    emitter(next);
    co_return;
  }
  // The service accepted the join: a failing listener is logged and the plan
  // still shows joined.
  if (onJoined) {
    try {
      onJoined(accountPlanId);
    } catch (...) {
      qInfo().noquote() << "加入计划失败:" << exceptionText(std::current_exception());
    }
  }
  if (emitter.isDone() || stale(generation, revision) || !loaded()) co_return;
  PlanDetailLoadedState next = *loaded();
  PlanDetail joined = *next.planDetail;
  joined.joined = true;
  next.planDetail = std::make_shared<const PlanDetail>(std::move(joined));
  next.isJoining = false;
  emitter(next);
}

QCoro::Task<> PlanDetailBloc::onUpdateLocalCompletedTasks(const planDetail::UpdateLocalCompletedTasksEvent& event,
                                                          Emitter<PlanDetailState>& emitter) {
  const PlanDetailLoadedState* current = loaded();
  if (!current) co_return;
  StudyPlanCompletedTaskSessionCache::addAll(event.taskIds);
  PlanDetailLoadedState next = *current;
  next.localCompletedTaskIds += event.taskIds;
  emitter(next);
}

QCoro::Task<> PlanDetailBloc::onDeletePlan(const planDetail::DeletePlanEvent& event, Emitter<PlanDetailState>& emitter) {
  const PlanDetailLoadedState* current = loaded();
  if (!current || current->isDeleting) co_return;
  const int generation = generation_;
  const int revision = planDetailRevision();
  PlanDetailLoadedState busy = *current;
  busy.isDeleting = true;
  emitter(busy);
  const std::shared_ptr<StudyPlanRepository> repository = repository_;
  const qint64 planId = event.planId;
  try {
    co_await repository->deletePlan(planId);
    if (emitter.isDone() || stale(generation, revision)) co_return;
    emitter(PlanDetailDeletedState{});
  } catch (...) {
    const QString error = exceptionText(std::current_exception());
    if (emitter.isDone()) co_return;
    qInfo().noquote() << "删除计划失败:" << error;
    if (stale(generation, revision) || !loaded()) co_return;
    PlanDetailLoadedState next = *loaded();
    next.isDeleting = false;
    emitter(next);
  }
}

}  // namespace lk
