#include "features/study_plan/presentation/blocs/study_plan_recommend_bloc.h"

#include "core/error/exception_text.h"
#include "core/error/exceptions.h"
#include "core/services/auth_session_service.h"
#include "core/storage/token_storage_service.h"
#include "features/study_plan/presentation/utils/study_plan_completed_task_session_cache.h"

#include <QDebug>

namespace lk {

namespace {

int recommendRevision() { return AuthSessionService::instance().authSessionRevision(); }

// A page of public plans, or the error text when it could not be fetched.
struct RecommendPublicPage {
  std::optional<PublicPlanPage> page;
  QString error;
};

QCoro::Task<RecommendPublicPage> recommendRequestPublicPage(std::shared_ptr<StudyPlanRepository> repository,
                                                            QString displayType, int pageSize) {
  RecommendPublicPage outcome;
  try {
    QCoro::Task<PublicPlanPage> request = repository->getPublicPlans(displayType, 1, pageSize);
    outcome.page = co_await std::move(request);
  } catch (...) {
    outcome.error = exceptionText(std::current_exception());
  }
  co_return outcome;
}

// True, false, or no answer when the check failed.
QCoro::Task<std::optional<bool>> recommendReadAuthentication() {
  try {
    const bool valid = co_await TokenStorageService::hasValidToken();
    co_return valid;
  } catch (...) {
    qInfo().noquote() << "检查登录状态失败:" << exceptionText(std::current_exception());
  }
  co_return std::nullopt;
}

// Not signed in: an empty list; signed in: the first page of active plans; absent on failure.
QCoro::Task<std::optional<std::vector<MyPlan>>> recommendFetchActivePlans(std::shared_ptr<StudyPlanRepository> repository,
                                                                          bool signedIn) {
  if (!signedIn) co_return std::vector<MyPlan>{};
  try {
    const std::optional<QString> status = QStringLiteral("active");
    QCoro::Task<MyPlanPageRef> request = repository->getMyPlans(1, StudyPlanRecommendBloc::kActivePlansPageSize, status);
    const MyPlanPageRef page = co_await std::move(request);
    std::vector<MyPlan> items = page->items;
    co_return items;
  } catch (...) {
    qInfo().noquote() << "获取进行中的计划失败:" << exceptionText(std::current_exception());
  }
  co_return std::nullopt;
}

// What depends on the sign-in check; the calendar goes on after it returns.
struct RecommendAccountPart {
  std::optional<bool> answer;
  std::optional<std::vector<MyPlan>> activePlans;
  DailyTasksDataRef dailyTasks;
};

QCoro::Task<RecommendAccountPart> recommendLoadAccountPart(std::shared_ptr<StudyPlanRepository> repository,
                                                           studyPlanToday::CalendarResult calendar) {
  RecommendAccountPart part;
  QCoro::Task<std::optional<bool>> check = recommendReadAuthentication();
  part.answer = co_await std::move(check);
  const bool signedIn = part.answer.value_or(false);
  QCoro::Task<std::optional<std::vector<MyPlan>>> active = recommendFetchActivePlans(repository, signedIn);
  if (signedIn) {
    QCoro::Task<DailyTasksDataRef> tasks = studyPlanToday::fetchDailyTasks(repository);
    part.dailyTasks = co_await std::move(tasks);
    studyPlanToday::startTaskCalendar(repository, part.dailyTasks, calendar);
  } else {
    calendar.complete(std::nullopt);
  }
  part.activePlans = co_await std::move(active);
  co_return part;
}

std::vector<PublicPlan> recommendMarkJoined(std::vector<PublicPlan> plans, const std::map<qint64, qint64>& joins) {
  if (joins.empty()) return plans;
  for (PublicPlan& plan : plans) {
    const auto found = joins.find(plan.planId);
    if (found == joins.end()) continue;
    plan.joined = true;
    plan.accountPlanId = found->second;
  }
  return plans;
}

bool recommendAnyJoined(const std::vector<PublicPlan>& plans) {
  return std::any_of(plans.begin(), plans.end(), [](const PublicPlan& plan) { return plan.joined; });
}

// The service's refusal without the operation's prefix, else a fixed line.
QString recommendJoinFailureText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const AppException& refused) {
    QString text = refused.message();
    const QString prefix = QStringLiteral("加入计划失败: ");
    if (text.startsWith(prefix)) text = text.mid(prefix.size()).trimmed();
    if (!text.isEmpty()) return text;
  } catch (...) {
  }
  return StudyPlanRecommendBloc::kJoinFailedFallback;
}

QCoro::Task<> recommendCompleteAfter(QCoro::Task<> work, AsyncCompleter<> done) {
  try {
    co_await std::move(work);
  } catch (...) {
  }
  done.complete();
}

}  // namespace

StudyPlanRecommendBloc::StudyPlanRecommendBloc(std::shared_ptr<StudyPlanRepository> repository, QObject* parent)
    : QObject(parent), Bloc(StudyPlanRecommendInitialState{}), repository_(std::move(repository)) {
  using namespace studyPlanRecommend;
  on<LoadRecommendPlanDataEvent>(&StudyPlanRecommendBloc::onLoadData);
  on<LoadMoreRecommendCoursesEvent>(&StudyPlanRecommendBloc::onLoadMoreRecommend);
  on<JoinRecommendPlanEvent>(&StudyPlanRecommendBloc::onJoinPlan);
  on<RecommendPlanJoinedEvent>(&StudyPlanRecommendBloc::onPlanJoined);
  on<RefreshRecommendPlanDataEvent>(&StudyPlanRecommendBloc::onRefresh);
  on<RefreshActivePlansEvent>(&StudyPlanRecommendBloc::onRefreshActivePlans);
  on<LoadDailyTasksEvent>(&StudyPlanRecommendBloc::onLoadDailyTasks);
  on<UpdateLocalCompletedDailyTasksEvent>(&StudyPlanRecommendBloc::onUpdateLocalCompletedDailyTasks);
  on<SyncCompletedDailyTasksFromSessionEvent>(&StudyPlanRecommendBloc::onSyncCompletedDailyTasksFromSession);
}

bool StudyPlanRecommendBloc::staleLoad(int loadGeneration, int revision) const {
  return loadGeneration != loadGeneration_ || revision != recommendRevision();
}

bool StudyPlanRecommendBloc::staleDaily(int dailyGeneration, int revision) const {
  return dailyGeneration != dailyTasksGeneration_ || revision != recommendRevision();
}

QCoro::Task<> StudyPlanRecommendBloc::loadPage(Emit emitter, bool isRefresh, std::optional<qint64> joinedPlanId) {
  const int L = ++loadGeneration_;
  const int T = ++dailyTasksGeneration_;
  const int R = recommendRevision();
  std::map<qint64, qint64> joins;
  for (auto it = confirmedJoins_.begin(); it != confirmedJoins_.end();) {
    if (it->first.first != R) {
      it = confirmedJoins_.erase(it);
    } else {
      joins[it->first.second] = it->second;
      ++it;
    }
  }
  std::optional<StudyPlanRecommendLoadedState> base;
  if (isRefresh && loaded() && loaded()->authSessionRevision() == R) base = *loaded();
  const int baseVersion = base ? base->refreshVersion() : 0;
  if (base) {
    emitter(base->copyWith(
        {.isLoadingMore = false, .refreshFailed = false, .taskCalendar = std::optional<TaskCalendarEntity>()}));
  } else {
    emitter(StudyPlanRecommendLoadingState{});
  }

  const std::shared_ptr<StudyPlanRepository> repository = repository_;
  studyPlanToday::CalendarResult calendar;
  QCoro::Task<RecommendPublicPage> featuredTask =
      recommendRequestPublicPage(repository, QStringLiteral("featured"), kFeaturedPageSize);
  QCoro::Task<RecommendPublicPage> recommendTask =
      recommendRequestPublicPage(repository, QStringLiteral("recommend"), kRecommendPageSize);
  QCoro::Task<RecommendAccountPart> accountTask = recommendLoadAccountPart(repository, calendar);
  const RecommendPublicPage featured = co_await std::move(featuredTask);
  const RecommendPublicPage recommend = co_await std::move(recommendTask);
  const RecommendAccountPart account = co_await std::move(accountTask);
  if (emitter.isDone() || staleLoad(L, R)) co_return;

  if (!base && (!featured.page || !recommend.page)) {
    const QString failure = featured.page ? recommend.error : featured.error;
    qInfo().noquote() << "加载学习计划失败:" << failure;
    const StudyPlanRecommendLoadedState* current = loaded();
    if (isRefresh && current) {
      emitter(current->copyWith({.refreshFailed = true, .refreshVersion = baseVersion + 1}));
    } else {
      emitter(StudyPlanRecommendErrorState{QStringLiteral("加载失败: ") + failure});
    }
    co_return;
  }

  const bool signedIn = account.answer.value_or(false);
  StudyPlanRecommendLoadedState next(R);
  std::vector<PublicPlan> featuredPlans =
      recommendMarkJoined(featured.page ? featured.page->items : base->featuredPlans(), joins);
  std::vector<PublicPlan> recommendPlans =
      recommendMarkJoined(recommend.page ? recommend.page->items : base->recommendPlans(), joins);
  std::vector<MyPlan> activePlans = account.activePlans ? *account.activePlans
                                    : base              ? base->activePlans()
                                                        : std::vector<MyPlan>{};
  std::optional<bool> hasPersonalPlans;
  if (!joins.empty() || !activePlans.empty() || recommendAnyJoined(featuredPlans) || recommendAnyJoined(recommendPlans))
    hasPersonalPlans = true;
  else if (account.answer == false)
    hasPersonalPlans = false;
  confirmedJoins_.clear();

  const StudyPlanRecommendLoadedState* current = loaded();
  std::optional<qint64> lastJoined = joinedPlanId;
  if (!lastJoined && current) lastJoined = current->lastJoinedPlanId();
  DailyTasksDataRef dailyTasks;
  std::optional<TaskCalendarEntity> taskCalendar;
  bool isAuthenticated = signedIn;
  if (dailyTasksGeneration_ == T) {
    dailyTasks = account.dailyTasks;
  } else if (current) {
    // A today's-tasks reload started meanwhile: its tasks and calendar win.
    dailyTasks = current->dailyTasksData();
    taskCalendar = current->taskCalendar();
    isAuthenticated = current->isAuthenticated();
  }
  next = next.copyWith({
      .featuredPlans = std::move(featuredPlans),
      .recommendPlans = std::move(recommendPlans),
      .recommendTotal = recommend.page ? recommend.page->total : base->recommendTotal(),
      .recommendPageNo = recommend.page ? 1 : base->recommendPageNo(),
      .hasMoreRecommend = recommend.page ? recommend.page->hasMore : base->hasMoreRecommend(),
      .isLoadingMore = false,
      .refreshFailed = !featured.page || !recommend.page,
      .refreshVersion = baseVersion + (isRefresh ? 1 : 0),
      .activePlans = std::move(activePlans),
      .dailyTasksData = dailyTasks,
      .taskCalendar = taskCalendar,
      .localCompletedDailyTaskIds = StudyPlanCompletedTaskSessionCache::snapshotSet(),
      .isAuthenticated = isAuthenticated,
      .hasPersonalPlans = hasPersonalPlans,
      .lastJoinedPlanId = lastJoined,
  });
  emitter(next);

  QCoro::Task<> publish = publishTaskCalendar(emitter, calendar, T, R);
  if (signedIn && !hasPersonalPlans.has_value()) {
    QCoro::Task<> check = checkPersonalPlans(emitter, L, R);
    co_await std::move(check);
  }
  co_await std::move(publish);
}

QCoro::Task<> StudyPlanRecommendBloc::publishTaskCalendar(Emit emitter, studyPlanToday::CalendarResult calendar,
                                                          int dailyGeneration, int revision) {
  QCoro::Task<std::optional<TaskCalendarEntity>> pending = calendar.future();
  const std::optional<TaskCalendarEntity> result = co_await std::move(pending);
  if (emitter.isDone() || staleDaily(dailyGeneration, revision) || !loaded()) co_return;
  emitter(loaded()->copyWith({.taskCalendar = result}));
}

QCoro::Task<> StudyPlanRecommendBloc::checkPersonalPlans(Emit emitter, int loadGeneration, int revision) {
  const std::shared_ptr<StudyPlanRepository> repository = repository_;
  try {
    QCoro::Task<MyPlanPageRef> request = repository->getMyPlans(1, 1, std::nullopt);
    const MyPlanPageRef page = co_await std::move(request);
    if (emitter.isDone() || staleLoad(loadGeneration, revision) || !loaded() || loaded()->hasPersonalPlans()) co_return;
    const bool has = page->total >= 1 || !page->items.empty();
    emitter(loaded()->copyWith({.hasPersonalPlans = std::optional<bool>(has)}));
  } catch (...) {
    qInfo().noquote() << "检查个人计划失败:" << exceptionText(std::current_exception());
  }
}

QCoro::Task<> StudyPlanRecommendBloc::onLoadData(const studyPlanRecommend::LoadRecommendPlanDataEvent&, Emit& emitter) {
  QCoro::Task<> load = loadPage(emitter, false, std::nullopt);
  co_await std::move(load);
}

QCoro::Task<> StudyPlanRecommendBloc::onRefresh(const studyPlanRecommend::RefreshRecommendPlanDataEvent&, Emit& emitter) {
  QCoro::Task<> load = loadPage(emitter, true, std::nullopt);
  co_await std::move(load);
}

QCoro::Task<> StudyPlanRecommendBloc::onLoadMoreRecommend(const studyPlanRecommend::LoadMoreRecommendCoursesEvent&,
                                                          Emit& emitter) {
  const StudyPlanRecommendLoadedState* s = loaded();
  if (!s || s->isLoadingMore() || !s->hasMoreRecommend()) co_return;
  const int L = loadGeneration_;
  const int R = recommendRevision();
  const int page = s->recommendPageNo() + 1;
  emitter(s->copyWith({.isLoadingMore = true}));
  const std::shared_ptr<StudyPlanRepository> repository = repository_;
  try {
    QCoro::Task<PublicPlanPage> request = repository->getPublicPlans(QStringLiteral("recommend"), page, kRecommendPageSize);
    const PublicPlanPage reply = co_await std::move(request);
    if (emitter.isDone() || staleLoad(L, R) || !loaded()) co_return;
    // The service pages a list that moves (a later page may begin with the
    // last plan of the one before): a plan already shown is not added again.
    std::vector<PublicPlan> plans = loaded()->recommendPlans();
    for (const PublicPlan& plan : reply.items) {
      const bool shown =
          std::any_of(plans.begin(), plans.end(), [&plan](const PublicPlan& p) { return p.planId == plan.planId; });
      if (!shown) plans.push_back(plan);
    }
    emitter(loaded()->copyWith({.recommendPlans = std::move(plans),
                                .recommendTotal = reply.total,
                                .recommendPageNo = page,
                                .hasMoreRecommend = reply.hasMore,
                                .isLoadingMore = false}));
  } catch (...) {
    const QString error = exceptionText(std::current_exception());
    if (emitter.isDone()) co_return;
    qInfo().noquote() << "加载更多推荐课程失败:" << error;
    if (staleLoad(L, R) || !loaded()) co_return;
    emitter(loaded()->copyWith({.isLoadingMore = false}));
  }
}

QCoro::Task<> StudyPlanRecommendBloc::onJoinPlan(const studyPlanRecommend::JoinRecommendPlanEvent& event, Emit& emitter) {
  const StudyPlanRecommendLoadedState* s = loaded();
  const int R = recommendRevision();
  if (!s || s->authSessionRevision() != R) co_return;
  const qint64 planId = event.planId;
  const auto joinedAlready = [planId](const std::vector<PublicPlan>& plans) {
    return std::any_of(plans.begin(), plans.end(), [planId](const PublicPlan& p) { return p.planId == planId && p.joined; });
  };
  if (joinedAlready(s->featuredPlans()) || joinedAlready(s->recommendPlans())) co_return;
  const JoinKey key{R, planId};
  if (!joinsInFlight_.insert(key).second) co_return;  // the same join is running
  const std::shared_ptr<StudyPlanRepository> repository = repository_;
  const studyPlanRecommend::PullToRefresh pullToRefresh = event.pullToRefresh;
  std::exception_ptr joinError;
  qint64 accountPlanId = 0;
  try {
    QCoro::Task<qint64> request = repository->joinPlan(planId);
    accountPlanId = co_await std::move(request);
  } catch (...) {
    joinError = std::current_exception();
  }
  if (emitter.isDone()) co_return;
  if (joinError) {
    qInfo().noquote() << "加入计划失败:" << exceptionText(joinError);
    joinsInFlight_.erase(key);
    if (R == recommendRevision()) Q_EMIT joinFailed(recommendJoinFailureText(joinError));
    co_return;
  }
  try {
    QCoro::Task<> confirmed = applyConfirmedJoin(emitter, planId, accountPlanId, R, pullToRefresh);
    co_await std::move(confirmed);
  } catch (...) {
    qInfo().noquote() << "加入计划失败:" << exceptionText(std::current_exception());
  }
  if (emitter.isDone()) co_return;
  joinsInFlight_.erase(key);
}

QCoro::Task<> StudyPlanRecommendBloc::onPlanJoined(const studyPlanRecommend::RecommendPlanJoinedEvent& event,
                                                   Emit& emitter) {
  QCoro::Task<> confirmed = applyConfirmedJoin(emitter, event.planId, event.accountPlanId, event.authSessionRevision,
                                                studyPlanRecommend::PullToRefresh());
  co_await std::move(confirmed);
}

QCoro::Task<> StudyPlanRecommendBloc::applyConfirmedJoin(Emit emitter, qint64 planId, qint64 accountPlanId, int revision,
                                                         studyPlanRecommend::PullToRefresh pullToRefresh) {
  if (emitter.isDone() || recommendRevision() != revision) co_return;
  confirmedJoins_[JoinKey{revision, planId}] = accountPlanId;
  if (const StudyPlanRecommendLoadedState* s = loaded(); s && s->authSessionRevision() == revision) {
    const std::map<qint64, qint64> join{{planId, accountPlanId}};
    emitter(s->copyWith({.featuredPlans = recommendMarkJoined(s->featuredPlans(), join),
                         .recommendPlans = recommendMarkJoined(s->recommendPlans(), join),
                         .isAuthenticated = true,
                         .hasPersonalPlans = std::optional<bool>(true),
                         .lastJoinedPlanId = std::optional<qint64>(planId)}));
  }
  // One refresh however many callers ask (the view's indicator and this handler).
  struct Once {
    bool started = false;
    AsyncCompleter<> done;
  };
  const auto once = std::make_shared<Once>();
  const studyPlanRecommend::RefreshOnce refreshOnce = [this, emitter, once, planId, revision]() -> QCoro::Task<> {
    if (!once->started) {
      once->started = true;
      if (!emitter.isDone() && recommendRevision() == revision) {
        recommendCompleteAfter(loadPage(emitter, true, planId), once->done);
      } else {
        once->done.complete();
      }
    }
    return once->done.future();
  };
  if (pullToRefresh) {
    std::exception_ptr pullError;
    try {
      QCoro::Task<> pulled = pullToRefresh(refreshOnce);
      co_await std::move(pulled);
    } catch (...) {
      pullError = std::current_exception();
    }
    if (pullError) {
      QCoro::Task<> again = refreshOnce();
      co_await std::move(again);
      std::rethrow_exception(pullError);
    }
  }
  QCoro::Task<> refreshed = refreshOnce();
  co_await std::move(refreshed);
}

QCoro::Task<> StudyPlanRecommendBloc::onRefreshActivePlans(const studyPlanRecommend::RefreshActivePlansEvent&,
                                                           Emit& emitter) {
  if (!loaded()) co_return;
  const int L = loadGeneration_;
  const int R = recommendRevision();
  const std::shared_ptr<StudyPlanRepository> repository = repository_;
  QCoro::Task<std::optional<bool>> check = recommendReadAuthentication();
  const std::optional<bool> answer = co_await std::move(check);
  QCoro::Task<std::optional<std::vector<MyPlan>>> fetch = recommendFetchActivePlans(repository, answer.value_or(false));
  const std::optional<std::vector<MyPlan>> plans = co_await std::move(fetch);
  if (emitter.isDone() || !plans || staleLoad(L, R) || !loaded()) co_return;
  StudyPlanRecommendLoadedState::Changes changes{.activePlans = *plans};
  if (!plans->empty()) changes.hasPersonalPlans = std::optional<bool>(true);
  emitter(loaded()->copyWith(std::move(changes)));
}

QCoro::Task<> StudyPlanRecommendBloc::onLoadDailyTasks(const studyPlanRecommend::LoadDailyTasksEvent&, Emit& emitter) {
  if (!loaded()) co_return;
  const int T = ++dailyTasksGeneration_;
  const int R = recommendRevision();
  emitter(loaded()->copyWith({.taskCalendar = std::optional<TaskCalendarEntity>()}));
  const std::shared_ptr<StudyPlanRepository> repository = repository_;
  QCoro::Task<std::optional<bool>> check = recommendReadAuthentication();
  const std::optional<bool> answer = co_await std::move(check);
  const bool signedIn = answer.value_or(false);
  studyPlanToday::CalendarResult calendar;
  DailyTasksDataRef tasks;
  if (signedIn) {
    QCoro::Task<DailyTasksDataRef> fetch = studyPlanToday::fetchDailyTasks(repository);
    tasks = co_await std::move(fetch);
    studyPlanToday::startTaskCalendar(repository, tasks, calendar);
  } else {
    calendar.complete(std::nullopt);
  }
  if (emitter.isDone() || staleDaily(T, R) || !loaded()) co_return;
  emitter(loaded()->copyWith({.dailyTasksData = tasks, .isAuthenticated = signedIn}));
  QCoro::Task<> publish = publishTaskCalendar(emitter, calendar, T, R);
  co_await std::move(publish);
}

QCoro::Task<> StudyPlanRecommendBloc::onUpdateLocalCompletedDailyTasks(
    const studyPlanRecommend::UpdateLocalCompletedDailyTasksEvent& event, Emit& emitter) {
  const StudyPlanRecommendLoadedState* s = loaded();
  if (!s) co_return;
  StudyPlanCompletedTaskSessionCache::addAll(event.taskIds);
  QSet<qint64> ids = s->localCompletedDailyTaskIds();
  ids.unite(event.taskIds);
  emitter(s->copyWith({.localCompletedDailyTaskIds = std::move(ids)}));
}

QCoro::Task<> StudyPlanRecommendBloc::onSyncCompletedDailyTasksFromSession(
    const studyPlanRecommend::SyncCompletedDailyTasksFromSessionEvent&, Emit& emitter) {
  const StudyPlanRecommendLoadedState* s = loaded();
  if (!s) co_return;
  const QSet<qint64> snapshot = StudyPlanCompletedTaskSessionCache::snapshotSet();
  if (snapshot.isEmpty()) co_return;
  QSet<qint64> ids = s->localCompletedDailyTaskIds();
  ids.unite(snapshot);
  if (ids.size() <= s->localCompletedDailyTaskIds().size()) co_return;
  emitter(s->copyWith({.localCompletedDailyTaskIds = std::move(ids)}));
}

}  // namespace lk
