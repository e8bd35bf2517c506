#include "features/study_plan/presentation/widgets/study_plan_tab_views.h"

#include "core/network/dio_client.h"
#include "core/network/navigation_service.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/study_plan/data/repositories/study_plan_repository_impl.h"
#include "features/study_plan/presentation/pages/plan_detail_params.h"
#include "features/study_plan/presentation/pages/study_plan_page_state.h"
#include "features/study_plan/presentation/utils/daily_task_ear_training_helper.h"
#include "features/study_plan/presentation/utils/study_plan_completed_task_session_cache.h"
#include "features/study_plan/presentation/utils/task_navigation_helper.h"
#include "features/study_plan/presentation/widgets/study_plan_tab_format.h"
#include "lanternkit.h"
#include "platform/router/router.h"
#include "platform/storage/async_completer.h"
#include "platform/time/clock.h"
#include "shared/widgets/confirmation_dialogs.h"
#include "shared/widgets/snack_bar_messenger.h"

namespace lk {

namespace {

namespace fmt = studyPlanTabFormat;

QCoro::Task<> tabViewsSkipPull() { co_return; }

int tabViewsRevision() { return AuthSessionService::instance().authSessionRevision(); }

QString tabViewsColor(const QColor& color) { return color.name(QColor::HexArgb); }

QVariantMap tabViewsBadgeRow(const MyPlan& plan, const fmt::PlanBadge& badge, const QString& subtitle) {
  return {{QStringLiteral("planId"), plan.planId},
          {QStringLiteral("title"), plan.planName},
          {QStringLiteral("coverUrl"), plan.planCoverUrl.value_or(QString())},
          {QStringLiteral("status"), plan.status},
          {QStringLiteral("badgeText"), badge.text},
          {QStringLiteral("badgeColor"), tabViewsColor(badge.color)},
          {QStringLiteral("actionIcon"), badge.icon},
          {QStringLiteral("actionBackground"), tabViewsColor(QColor(badge.color.red(), badge.color.green(), badge.color.blue(), 26))},
          {QStringLiteral("subtitle"), subtitle},
          {QStringLiteral("progress"), std::clamp(plan.progress, 0.0, 1.0)}};
}

std::shared_ptr<StudyPlanRepository> tabViewsTaskRepository() {
  return std::make_shared<StudyPlanRepositoryImpl>(StudyPlanApi(DioClient::dio()));
}

QCoro::Task<> tabViewsOpenTask(QPointer<QObject> view, std::vector<DailyTaskRef> tasks, QSet<qint64> completed,
                               DailyTaskRef tapped, std::function<void(QSet<qint64>)> report) {
  QCoro::Task<std::optional<QSet<qint64>>> opened =
      TaskNavigationHelper::handleTaskTap(std::move(tasks), view.data(), completed, tabViewsTaskRepository(), tapped);
  const std::optional<QSet<qint64>> done = co_await std::move(opened);
  if (!view || !done || done->isEmpty()) co_return;
  report(*done);
}

QCoro::Task<> tabViewsOpenHistory(QPointer<QObject> view, std::function<void()> after) {
  Router* router = NavigationService::currentContext();
  if (router == nullptr) co_return;
  co_await router->push(QStringLiteral("/daily-tasks"));
  if (view) after();
}

void tabViewsStartListening(const DailyTasksDataRef& data) {
  if (!data) return;
  std::vector<Track> tracks = DailyTaskEarTrainingHelper::buildTracks(data->tasks);
  Lanternkit* root = Lanternkit::current();
  Router* router = NavigationService::currentContext();
  if (tracks.empty() || root == nullptr) return;
  root->musicPlayerBloc().add(MusicPlayerInitializeFromTracksEvent{std::move(tracks), 0, QStringLiteral("今日任务"), true});
  if (router) router->pushLocation(QStringLiteral("/audio-player"));
}

QCoro::Task<> tabViewsShowInitializingDialog() {
  Router* router = NavigationService::currentContext();
  if (router == nullptr) co_return;
  ConfirmationDialogOptions options;
  options.title = QStringLiteral("任务初始化中");
  options.message = QStringLiteral("计划任务正在初始化中，请等待约10秒后下拉刷新列表再试");
  options.confirmText = QStringLiteral("确认");
  co_await ConfirmationDialogs::showCustomConfirmationDialog(*router, options);
}

QCoro::Task<> tabViewsOpenPublicDetail(QPointer<RecommendPlanViewState> view, QPointer<StudyPlanRecommendBloc> bloc,
                                       qint64 id) {
  Router* router = NavigationService::currentContext();
  if (router == nullptr || !bloc) co_return;
  const int revision = tabViewsRevision();
  const auto joinedInDetail = std::make_shared<bool>(false);
  const std::function<void(qint64)> onJoined = [bloc, revision, joinedInDetail, id](qint64 accountPlanId) {
    if (!bloc || bloc->isClosed() || tabViewsRevision() != revision) return;
    *joinedInDetail = true;
    bloc->add(studyPlanRecommend::RecommendPlanJoinedEvent{id, accountPlanId, revision});
  };
  const QVariant extra = QVariant::fromValue(PlanDetailParams{id, onJoined});
  const QVariant result = co_await router->push(QStringLiteral("/study-plan-detail"), extra);
  if (!view || !bloc || tabViewsRevision() != revision) co_return;
  bloc->add(studyPlanRecommend::SyncCompletedDailyTasksFromSessionEvent{});
  if (result.typeId() == QMetaType::Bool && result.toBool()) {
    bloc->add(studyPlanRecommend::RefreshRecommendPlanDataEvent{});
  } else if (!*joinedInDetail) {
    bloc->add(studyPlanRecommend::RefreshActivePlansEvent{});
    bloc->add(studyPlanRecommend::LoadDailyTasksEvent{});
  }
}

QCoro::Task<> tabViewsOpenMyDetail(QPointer<MyPlanViewState> view, QPointer<MyPlanBloc> bloc, qint64 planId) {
  Router* router = NavigationService::currentContext();
  if (router == nullptr || !bloc) co_return;
  const QVariant result = co_await router->push(QStringLiteral("/study-plan-detail"), QVariant::fromValue(planId));
  if (!view || !bloc) co_return;
  bloc->add(myPlan::SyncCompletedDailyTasksFromSessionEvent{});
  if (result.typeId() == QMetaType::Bool && result.toBool())
    bloc->add(myPlan::RefreshMyPlanDataEvent{});
  else
    bloc->add(myPlan::LoadDailyTasksEvent{});
}

// Waits until the hub shows something else than `from`: another state kind,
// another sign-in or another refresh version.
QCoro::Task<> tabViewsAwaitRefreshEnd(QPointer<StudyPlanRecommendBloc> bloc, int revision, int version) {
  if (!bloc) co_return;
  AsyncCompleter<> ended;
  const QMetaObject::Connection connection =
      QObject::connect(bloc, &StudyPlanRecommendBloc::viewChanged, bloc, [bloc, ended, revision, version]() mutable {
        const auto* s = bloc ? bloc->loaded() : nullptr;
        if (!s || s->authSessionRevision() != revision || s->refreshVersion() != version) ended.complete();
      });
  QObject::connect(bloc, &QObject::destroyed, [ended]() mutable { ended.complete(); });
  bloc->add(studyPlanRecommend::RefreshRecommendPlanDataEvent{});
  QCoro::Task<> wait = ended.future();
  co_await std::move(wait);
  QObject::disconnect(connection);
}

QCoro::Task<> tabViewsRefresh(QPointer<RecommendPlanViewState> view, QPointer<StudyPlanRecommendBloc> bloc,
                              studyPlanRecommend::RefreshOnce pending) {
  const auto* start = bloc ? bloc->loaded() : nullptr;
  if (!start) {
    if (view) Q_EMIT view->refreshFinished(false);
    co_return;
  }
  const int revision = start->authSessionRevision();
  if (pending) {
    QCoro::Task<> reload = pending();
    co_await std::move(reload);
  } else {
    QCoro::Task<> wait = tabViewsAwaitRefreshEnd(bloc, revision, start->refreshVersion());
    co_await std::move(wait);
  }
  if (!view) co_return;
  const auto* now = bloc ? bloc->loaded() : nullptr;
  Q_EMIT view->refreshFinished(now && now->authSessionRevision() == revision && !now->refreshFailed());
}

}  // namespace

// ---- today's tasks ----

QVariantList StudyPlanTodaySection::rows() const {
  QVariantList rows;
  if (!data) return rows;
  QSet<qint64> completed = localCompleted;
  completed.unite(StudyPlanCompletedTaskSessionCache::snapshotSet());
  for (const DailyTaskRef& task : data->tasks) {
    if (!task) continue;
    rows.append(QVariantMap{{QStringLiteral("taskId"), task->taskId},
                            {QStringLiteral("resourceType"), task->resourceType},
                            {QStringLiteral("title"), task->title},
                            {QStringLiteral("coverUrl"), task->coverUrl.value_or(QString())},
                            {QStringLiteral("completed"), task->isCompleted || completed.contains(task->taskId)}});
  }
  return rows;
}

QString StudyPlanTodaySection::emptyText() const {
  return data ? QStringLiteral("今日暂无任务，可以查看历史学习记录") : QStringLiteral("今日任务暂时无法加载");
}

bool StudyPlanTodaySection::canListen() const {
  if (!data) return false;
  return std::any_of(data->tasks.begin(), data->tasks.end(),
                     [](const DailyTaskRef& t) { return t && DailyTaskEarTrainingHelper::isPlayable(*t); });
}

bool StudyPlanTodaySection::hasIncompletePastTasks() const { return calendar && calendar->hasIncompletePastTasks(); }

// ---- recommended plans ----

RecommendPlanViewState::RecommendPlanViewState(StudyPlanRecommendBloc* bloc, StudyPlanPageState* page, QObject* parent)
    : QObject(parent), bloc_(bloc), page_(page) {
  if (!bloc_) return;
  connect(bloc_, &StudyPlanRecommendBloc::viewChanged, this, &RecommendPlanViewState::changed);
  connect(bloc_, &StudyPlanRecommendBloc::joinFailed, this, [](const QString& message) {
    SnackBarMessenger::instance().show(message);
  });
}

QString RecommendPlanViewState::status() const {
  static const char* const kNames[] = {"initial", "loading", "loaded", "error"};
  return bloc_ ? QString::fromLatin1(kNames[bloc_->state().index()]) : QStringLiteral("initial");
}

QString RecommendPlanViewState::errorMessage() const {
  const auto* error = bloc_ ? std::get_if<StudyPlanRecommendErrorState>(&bloc_->state()) : nullptr;
  return error ? error->message : QString();
}

QVariantList RecommendPlanViewState::featuredCards() const {
  QVariantList cards;
  if (!loaded()) return cards;
  for (const PublicPlan& plan : loaded()->featuredPlans()) {
    const fmt::FeaturedButton button = fmt::featuredButton(plan.joined, plan.status);
    const std::optional<QColor> tag = fmt::tagColor(plan.tagColor);
    QVariantList avatars;
    for (const QString& url : plan.participantAvatars) avatars.append(url);
    cards.append(QVariantMap{
        {QStringLiteral("planId"), plan.planId},
        {QStringLiteral("detailId"), fmt::detailId(plan)},
        {QStringLiteral("title"), plan.planName},
        {QStringLiteral("coverUrl"), plan.planCoverUrl.value_or(QString())},
        {QStringLiteral("tag"), plan.tag.value_or(QString())},
        {QStringLiteral("tagColor"), tag ? tabViewsColor(*tag) : QString()},
        {QStringLiteral("description"), plan.planDesc.value_or(QString())},
        {QStringLiteral("avatars"), avatars},
        {QStringLiteral("count"), plan.studyCount >= 1 ? QVariant(plan.studyCount) : QVariant()},
        {QStringLiteral("buttonText"), button.text},
        {QStringLiteral("buttonBackground"), button.background ? tabViewsColor(*button.background) : QString()},
        {QStringLiteral("buttonTextColor"), tabViewsColor(button.textColor)},
        {QStringLiteral("joins"), button.joins}});
  }
  return cards;
}

QVariantList RecommendPlanViewState::recommendCards() const {
  QVariantList cards;
  if (!loaded()) return cards;
  bool candidateTaken = false;
  const qint64 candidate = page_ ? page_->guideCandidate() : -1;
  for (const PublicPlan& plan : loaded()->recommendPlans()) {
    // Load-more may repeat a plan; the guide points at its first card only.
    const bool isCandidate = !candidateTaken && candidate > 0 && plan.planId == candidate;
    candidateTaken = candidateTaken || isCandidate;
    cards.append(QVariantMap{{QStringLiteral("planId"), plan.planId},
                             {QStringLiteral("detailId"), fmt::detailId(plan)},
                             {QStringLiteral("title"), plan.planName},
                             {QStringLiteral("coverUrl"), plan.planCoverUrl.value_or(QString())},
                             {QStringLiteral("levelName"), plan.levelName.value_or(QString())},
                             {QStringLiteral("description"), plan.planDesc.value_or(QString())},
                             {QStringLiteral("duration"), fmt::durationText(plan.studyTotalDays)},
                             {QStringLiteral("joined"), plan.joined},
                             {QStringLiteral("guideCandidate"), isCandidate}});
  }
  return cards;
}

QVariantList RecommendPlanViewState::activeCards() const {
  QVariantList cards;
  if (!loaded()) return cards;
  const auto& plans = loaded()->activePlans();
  for (std::size_t i = 0; i < plans.size() && i < 3; ++i)
    cards.append(tabViewsBadgeRow(plans[i], fmt::activePlanBadge(plans[i]), fmt::activePlanSubtitle(plans[i])));
  return cards;
}

bool RecommendPlanViewState::showTodaySection() const {
  const auto* s = loaded();
  return s && (s->isAuthenticated() || s->dailyTasksData() || !s->activePlans().empty());
}

bool RecommendPlanViewState::hasMore() const { return loaded() && loaded()->hasMoreRecommend(); }
bool RecommendPlanViewState::isLoadingMore() const { return loaded() && loaded()->isLoadingMore(); }

StudyPlanTodaySection RecommendPlanViewState::today() const {
  const auto* s = loaded();
  if (!s) return {};
  return {s->dailyTasksData(), s->taskCalendar(), s->localCompletedDailyTaskIds()};
}

void RecommendPlanViewState::retry() {
  if (bloc_) bloc_->add(studyPlanRecommend::LoadRecommendPlanDataEvent{});
}

void RecommendPlanViewState::loadMore() {
  if (bloc_) bloc_->add(studyPlanRecommend::LoadMoreRecommendCoursesEvent{});
}

void RecommendPlanViewState::join(qint64 planId) {
  if (!bloc_) return;
  QPointer<RecommendPlanViewState> self(this);
  const studyPlanRecommend::PullToRefresh pull = [self](studyPlanRecommend::RefreshOnce reload) -> QCoro::Task<> {
    if (!self) return tabViewsSkipPull();
    return self->pullAfterJoin(std::move(reload));
  };
  bloc_->add(studyPlanRecommend::JoinRecommendPlanEvent{planId, pull});
}

QCoro::Task<> RecommendPlanViewState::pullAfterJoin(studyPlanRecommend::RefreshOnce reload) {
  QPointer<RecommendPlanViewState> self(this);
  AsyncCompleter<> waited;
  std::unique_ptr<Timer> timer = Clock::shared().createTimer();
  timer->setCallback([waited]() mutable { waited.complete(); });
  timer->start(kAfterJoinWaitMs, false);
  QCoro::Task<> wait = waited.future();
  co_await std::move(wait);
  if (!self || !self->page_ || !self->page_->visible() || self->page_->selectedTab() != 0 || self->refreshing_) co_return;
  // The view's indicator takes the reload; its refresh ends the wait.
  self->pendingReload_ = std::move(reload);
  AsyncCompleter<> finished;
  const QMetaObject::Connection done =
      connect(self.data(), &RecommendPlanViewState::refreshFinished, self.data(), [finished](bool) mutable { finished.complete(); });
  QObject::connect(self.data(), &QObject::destroyed, [finished]() mutable { finished.complete(); });
  Q_EMIT self->refreshRequested();
  QCoro::Task<> finishedWait = finished.future();
  co_await std::move(finishedWait);
  if (self) QObject::disconnect(done);
}

void RecommendPlanViewState::refresh() {
  studyPlanRecommend::RefreshOnce pending = std::exchange(pendingReload_, {});
  tabViewsRefresh(QPointer<RecommendPlanViewState>(this), bloc_, std::move(pending));
}

void RecommendPlanViewState::userDragged() { pendingReload_ = {}; }

void RecommendPlanViewState::openPublicPlan(qint64 detailId) {
  tabViewsOpenPublicDetail(QPointer<RecommendPlanViewState>(this), bloc_, detailId);
}

void RecommendPlanViewState::openActivePlan(int index) {
  const auto* s = loaded();
  if (!s || index < 0 || index >= static_cast<int>(s->activePlans().size())) return;
  const MyPlan& plan = s->activePlans()[static_cast<std::size_t>(index)];
  if (plan.status == QLatin1String("initializing")) {
    tabViewsShowInitializingDialog();
    return;
  }
  openPublicPlan(plan.planId);
}

void RecommendPlanViewState::openTask(int index) {
  const StudyPlanTodaySection section = today();
  if (!section.data || index < 0 || index >= static_cast<int>(section.data->tasks.size())) return;
  QSet<qint64> completed = section.localCompleted;
  completed.unite(StudyPlanCompletedTaskSessionCache::snapshotSet());
  QPointer<StudyPlanRecommendBloc> bloc = bloc_;
  tabViewsOpenTask(QPointer<QObject>(this), section.data->tasks, completed,
                   section.data->tasks[static_cast<std::size_t>(index)], [bloc](QSet<qint64> ids) {
                     if (bloc) bloc->add(studyPlanRecommend::UpdateLocalCompletedDailyTasksEvent{std::move(ids)});
                   });
}

void RecommendPlanViewState::openTaskHistory() {
  QPointer<StudyPlanRecommendBloc> bloc = bloc_;
  tabViewsOpenHistory(QPointer<QObject>(this), [bloc] {
    if (bloc) bloc->add(studyPlanRecommend::LoadDailyTasksEvent{});
  });
}

void RecommendPlanViewState::startOneTapListening() { tabViewsStartListening(today().data); }

// ---- personal plans ----

MyPlanViewState::MyPlanViewState(MyPlanBloc* bloc, QObject* parent) : QObject(parent), bloc_(bloc) {
  if (bloc_) connect(bloc_, &MyPlanBloc::viewChanged, this, &MyPlanViewState::changed);
}

MyPlanViewState::~MyPlanViewState() = default;

QString MyPlanViewState::status() const {
  static const char* const kNames[] = {"initial", "loading", "loaded", "error"};
  return bloc_ ? QString::fromLatin1(kNames[bloc_->state().index()]) : QStringLiteral("initial");
}

int MyPlanViewState::completedTasks() const { return loaded() ? static_cast<int>(loaded()->overview()->completedTasks) : 0; }
int MyPlanViewState::inProgressCount() const {
  return loaded() ? static_cast<int>(loaded()->overview()->inProgressCount) : 0;
}
int MyPlanViewState::totalDays() const { return loaded() ? static_cast<int>(loaded()->overview()->totalDays) : 0; }

QVariantList MyPlanViewState::planCards() const {
  QVariantList cards;
  if (!loaded()) return cards;
  for (const MyPlan& plan : loaded()->plans())
    cards.append(tabViewsBadgeRow(plan, fmt::myPlanBadge(plan), fmt::myPlanSubtitle(plan)));
  return cards;
}

StudyPlanTodaySection MyPlanViewState::today() const {
  const auto* s = loaded();
  if (!s) return {};
  return {s->dailyTasksData(), s->taskCalendar(), s->localCompletedDailyTaskIds()};
}

void MyPlanViewState::retry() {
  if (bloc_) bloc_->add(myPlan::LoadMyPlanDataEvent{});
}

void MyPlanViewState::loadMore() {
  if (bloc_) bloc_->add(myPlan::LoadMoreMyPlanEvent{});
}

void MyPlanViewState::scrolled(double remaining) {
  const auto* s = loaded();
  if (remaining <= kNearEndPx && s && !s->isLoadingMore() && s->hasMore()) loadMore();
}

void MyPlanViewState::refresh() {
  if (bloc_) bloc_->add(myPlan::RefreshMyPlanDataEvent{});
  // The indicator never spins longer than 8 s; a late failure still shows through refreshFailed.
  refreshCap_ = Clock::shared().createTimer();
  QPointer<MyPlanViewState> self(this);
  refreshCap_->setCallback([self] {
    if (self) Q_EMIT self->refreshCapped();
  });
  refreshCap_->start(kRefreshCapMs, false);
}

void MyPlanViewState::openPlan(int index) {
  const auto* s = loaded();
  if (!s || index < 0 || index >= static_cast<int>(s->plans().size())) return;
  const MyPlan& plan = s->plans()[static_cast<std::size_t>(index)];
  if (plan.status == QLatin1String("initializing")) {
    tabViewsShowInitializingDialog();
    return;
  }
  tabViewsOpenMyDetail(QPointer<MyPlanViewState>(this), bloc_, plan.planId);
}

void MyPlanViewState::openTask(int index) {
  const StudyPlanTodaySection section = today();
  if (!section.data || index < 0 || index >= static_cast<int>(section.data->tasks.size())) return;
  QSet<qint64> completed = section.localCompleted;
  completed.unite(StudyPlanCompletedTaskSessionCache::snapshotSet());
  QPointer<MyPlanBloc> bloc = bloc_;
  tabViewsOpenTask(QPointer<QObject>(this), section.data->tasks, completed,
                   section.data->tasks[static_cast<std::size_t>(index)], [bloc](QSet<qint64> ids) {
                     if (bloc) bloc->add(myPlan::UpdateLocalCompletedDailyTasksEvent{std::move(ids)});
                   });
}

void MyPlanViewState::openTaskHistory() {
  QPointer<MyPlanBloc> bloc = bloc_;
  tabViewsOpenHistory(QPointer<QObject>(this), [bloc] {
    if (bloc) bloc->add(myPlan::LoadDailyTasksEvent{});
  });
}

void MyPlanViewState::startOneTapListening() { tabViewsStartListening(today().data); }

}  // namespace lk
