#pragma once
// The study-plan hub (推荐计划): featured and recommended public plans, the
// user's active plans, today's tasks across plans and this week's calendar,
// joins shown before the service's lists catch up, and completions reported by
// the reader and the players. Handlers overlap; a load generation, a today's-
// tasks generation and the sign-in revision decide which results still count.
#include "features/study_plan/domain/repositories/study_plan_repository.h"
#include "features/study_plan/presentation/blocs/study_plan_recommend_event.h"
#include "features/study_plan/presentation/blocs/study_plan_recommend_state.h"
#include "features/study_plan/presentation/blocs/study_plan_today_loader.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace lk {

class StudyPlanRecommendBloc : public QObject, public Bloc<StudyPlanRecommendEvent, StudyPlanRecommendState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the study-plan page")

 public:
  static constexpr int kFeaturedPageSize = 50;
  static constexpr int kRecommendPageSize = 20;
  static constexpr int kActivePlansPageSize = 10;
  static inline const QString kJoinFailedFallback = QStringLiteral("加入计划失败，请稍后重试");

  explicit StudyPlanRecommendBloc(std::shared_ptr<StudyPlanRepository> repository, QObject* parent = nullptr);

  const StudyPlanRecommendLoadedState* loaded() const { return std::get_if<StudyPlanRecommendLoadedState>(&state()); }
  const std::shared_ptr<StudyPlanRepository>& repository() const { return repository_; }

 Q_SIGNALS:
  void viewChanged();
  // A join request the service refused or that did not go through: the text
  // to show (the service's refusal, else a fixed line).
  void joinFailed(const QString& message);

 protected:
  void onStateChanged(const StudyPlanRecommendState&, const StudyPlanRecommendState&) override { Q_EMIT viewChanged(); }

 private:
  using Emit = Emitter<StudyPlanRecommendState>;
  using JoinKey = std::pair<int, qint64>;  // (sign-in revision, public plan id)

  QCoro::Task<> onLoadData(const studyPlanRecommend::LoadRecommendPlanDataEvent& event, Emit& emitter);
  QCoro::Task<> onLoadMoreRecommend(const studyPlanRecommend::LoadMoreRecommendCoursesEvent& event, Emit& emitter);
  QCoro::Task<> onJoinPlan(const studyPlanRecommend::JoinRecommendPlanEvent& event, Emit& emitter);
  QCoro::Task<> onPlanJoined(const studyPlanRecommend::RecommendPlanJoinedEvent& event, Emit& emitter);
  QCoro::Task<> onRefresh(const studyPlanRecommend::RefreshRecommendPlanDataEvent& event, Emit& emitter);
  QCoro::Task<> onRefreshActivePlans(const studyPlanRecommend::RefreshActivePlansEvent& event, Emit& emitter);
  QCoro::Task<> onLoadDailyTasks(const studyPlanRecommend::LoadDailyTasksEvent& event, Emit& emitter);
  QCoro::Task<> onUpdateLocalCompletedDailyTasks(const studyPlanRecommend::UpdateLocalCompletedDailyTasksEvent& event,
                                                 Emit& emitter);
  QCoro::Task<> onSyncCompletedDailyTasksFromSession(
      const studyPlanRecommend::SyncCompletedDailyTasksFromSessionEvent& event, Emit& emitter);

  // The emitter is a handle copy: a refresh started by a join runs on it.
  QCoro::Task<> loadPage(Emit emitter, bool isRefresh, std::optional<qint64> joinedPlanId);
  QCoro::Task<> publishTaskCalendar(Emit emitter, studyPlanToday::CalendarResult calendar, int dailyGeneration,
                                    int revision);
  QCoro::Task<> checkPersonalPlans(Emit emitter, int loadGeneration, int revision);
  QCoro::Task<> applyConfirmedJoin(Emit emitter, qint64 planId, qint64 accountPlanId, int revision,
                                   studyPlanRecommend::PullToRefresh pullToRefresh);

  // Stale: the generation moved or another sign-in (the caller tests its emitter first).
  bool staleLoad(int loadGeneration, int revision) const;
  bool staleDaily(int dailyGeneration, int revision) const;

  std::shared_ptr<StudyPlanRepository> repository_;
  int loadGeneration_ = 0;
  int dailyTasksGeneration_ = 0;
  std::set<JoinKey> joinsInFlight_;
  std::map<JoinKey, qint64> confirmedJoins_;
};

}  // namespace lk
