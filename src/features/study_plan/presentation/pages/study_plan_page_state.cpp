#include "features/study_plan/presentation/pages/study_plan_page_state.h"

#include "app/main_scaffold/auth_session_change_notifier.h"
#include "app/main_scaffold/main_scaffold_pages.h"
#include "app/main_scaffold/main_tab_session_refresh_listener.h"
#include "app/main_scaffold/visibility_notifier.h"
#include "core/analytics/analytics_service.h"
#include "core/error/exception_text.h"
#include "core/network/navigation_service.h"
#include "core/storage/token_storage_service.h"
#include "features/study_plan/presentation/utils/study_plan_completed_task_session_cache.h"
#include "features/study_plan/presentation/widgets/study_plan_tab_views.h"
#include "lanternkit.h"
#include "platform/router/router.h"

#include <QDebug>

namespace lk {

namespace {

int planPageRevision() { return AuthSessionService::instance().authSessionRevision(); }

// True when the user has (or has just got) a token; pushes "/login" without one.
QCoro::Task<bool> planPageEnsureSignedIn(QPointer<QObject> guard) {
  bool valid = false;
  try {
    valid = co_await TokenStorageService::hasValidToken();
  } catch (...) {
  }
  if (valid) co_return true;
  Router* router = NavigationService::currentContext();
  if (!guard || router == nullptr) co_return false;
  const QVariant result = co_await router->push(QStringLiteral("/login"));
  co_return guard && result.typeId() == QMetaType::Bool && result.toBool();
}

QCoro::Task<> planPageSelectTab(QPointer<StudyPlanPageState> self, int index, bool guided,
                                std::function<void(int, bool)> apply) {
  const int revision = planPageRevision();
  if (index == 1) {
    bool valid = false;
    try {
      valid = co_await TokenStorageService::hasValidToken();
    } catch (...) {
    }
    if (!self || planPageRevision() != revision) co_return;
    if (!valid) {
      Router* router = NavigationService::currentContext();
      if (router == nullptr) co_return;
      const QVariant result = co_await router->push(QStringLiteral("/login"));
      if (!self || result.typeId() != QMetaType::Bool || !result.toBool()) co_return;
      if (planPageRevision() != revision) {
        // Only a sign-in (or a membership update) may carry the tap over a session change.
        const std::optional<AuthSessionChange>& last = AuthSessionService::instance().lastChange();
        if (!last || (last->type != AuthSessionChangeType::signedIn &&
                      last->type != AuthSessionChangeType::membershipUpdated))
          co_return;
      }
    }
  }
  if (!self) co_return;
  apply(index, guided);
}

QCoro::Task<> planPageCreatePlan(QPointer<StudyPlanPageState> self) {
  try {
    co_await AnalyticsService::instance().trackClick(QStringLiteral("study_plan"), QStringLiteral("create_plan_entry"));
  } catch (...) {
  }
  QPointer<QObject> guard = self.data();
  QCoro::Task<bool> signIn = planPageEnsureSignedIn(guard);
  const bool signedIn = co_await std::move(signIn);
  Router* router = NavigationService::currentContext();
  if (!signedIn || !self || router == nullptr) co_return;
  const QVariant created = co_await router->push(QStringLiteral("/create-study-plan"));
  if (!self || created.typeId() != QMetaType::Bool || !created.toBool()) co_return;
  if (MyPlanBloc* mine = self->mine()) mine->add(myPlan::RefreshMyPlanDataEvent{});
}

QCoro::Task<> planPageAdvanceGuide(StudyPlanGuideRepository* repository, StudyPlanGuideProgress progress) {
  try {
    co_await repository->advance(progress);
  } catch (...) {
    qInfo().noquote() << "保存引导进度失败:" << exceptionText(std::current_exception());
  }
}

QCoro::Task<> planPageLoadGuide(QPointer<StudyPlanPageState> self, StudyPlanGuideRepository* repository,
                                std::function<void(StudyPlanGuideProgress)> apply) {
  try {
    const StudyPlanGuideProgress progress = co_await repository->read();
    if (self) apply(progress);
  } catch (...) {
    qInfo().noquote() << "读取引导进度失败:" << exceptionText(std::current_exception());
  }
}

}  // namespace

std::optional<StudyPlanPageState::GuideData> StudyPlanPageState::guideDataOf(const StudyPlanRecommendState& state) {
  const auto* loaded = std::get_if<StudyPlanRecommendLoadedState>(&state);
  if (!loaded) return std::nullopt;
  GuideData data;
  for (const PublicPlan& plan : loaded->recommendPlans()) {
    if (plan.joined || plan.planId <= 0) continue;
    if (plan.status == QStringLiteral("ended") || plan.status == QStringLiteral("upcoming")) continue;
    data.candidate = plan.planId;
    break;
  }
  data.hasPlans = loaded->hasPersonalPlans();
  data.lastJoined = loaded->lastJoinedPlanId();
  data.revision = loaded->authSessionRevision();
  return data;
}

StudyPlanPageState::StudyPlanPageState(QObject* page, std::shared_ptr<StudyPlanRepository> repository,
                                       StudyPlanGuideRepository* guideRepository,
                                       AuthSessionChangeNotifier* sessionChanges, VisibilityNotifier* visibility)
    : QObject(page),
      page_(page),
      hub_(new StudyPlanRecommendBloc(repository, page)),
      mine_(new MyPlanBloc(repository, page)),
      guideRepository_(guideRepository ? guideRepository : &StudyPlanGuideRepository::instance()),
      visibility_(visibility) {
  recommendView_ = new RecommendPlanViewState(hub_, this, this);
  myView_ = new MyPlanViewState(mine_, this);
  connect(hub_, &StudyPlanRecommendBloc::viewChanged, this, &StudyPlanPageState::onHubChanged);
  // The recommended cards carry the guide's candidate.
  connect(this, &StudyPlanPageState::changed, recommendView_, &RecommendPlanViewState::changed);
  if (visibility_) connect(visibility_, &VisibilityNotifier::valueChanged, this, &StudyPlanPageState::changed);
  auto* listener = new MainTabSessionRefreshListener(this);
  listener->setNotifier(sessionChanges);
  connect(listener, &MainTabSessionRefreshListener::refresh, this, [this](int revision, int type) {
    onSessionRefresh(AuthSessionChange{revision, static_cast<AuthSessionChangeType>(type)});
  });
  connect(&AuthSessionService::instance(), &AuthSessionService::changed, this, &StudyPlanPageState::changed);
  hub_->add(studyPlanRecommend::LoadRecommendPlanDataEvent{});
  QPointer<StudyPlanPageState> self(this);
  planPageLoadGuide(self, guideRepository_, [self](StudyPlanGuideProgress progress) {
    if (!self) return;
    self->guideProgress_ = progress;
    Q_EMIT self->changed();
  });
}

bool StudyPlanPageState::visible() const { return visibility_ && visibility_->value(); }

bool StudyPlanPageState::guideEligible() const {
  return visible() && selectedTab_ == 0 && guideProgress_ && *guideProgress_ != StudyPlanGuideProgress::completed &&
         guideData_ && guideData_->revision == planPageRevision();
}

bool StudyPlanPageState::joinStepShown() const {
  return guideEligible() && *guideProgress_ == StudyPlanGuideProgress::initial && guideData_->hasPlans == false &&
         guideData_->candidate.has_value();
}

bool StudyPlanPageState::personalTabStepShown() const { return guideEligible() && guideData_->hasPlans == true; }

qint64 StudyPlanPageState::guideCandidate() const { return joinStepShown() ? *guideData_->candidate : -1; }

QString StudyPlanPageState::guideMessage() const {
  if (joinStepShown()) return kJoinStepMessage;
  if (personalTabStepShown()) return guideData_->lastJoined ? kJoinedMessage : kPersonalTabMessage;
  return {};
}

QString StudyPlanPageState::guideIdentity() const {
  return QStringLiteral("%1:%2").arg(personalTabStepShown() ? 1 : 0).arg(guideCandidate());
}

void StudyPlanPageState::onHubChanged() {
  const std::optional<GuideData> data = guideDataOf(hub_->state());
  const auto* loaded = hub_->loaded();
  const bool joinedNow = loaded && loaded->lastJoinedPlanId() &&
                         (!hubWasLoaded_ || hubLastJoined_ != loaded->lastJoinedPlanId());
  hubWasLoaded_ = loaded != nullptr;
  hubLastJoined_ = loaded ? loaded->lastJoinedPlanId() : std::nullopt;
  if (joinedNow && loaded->authSessionRevision() == planPageRevision())
    advanceGuide(StudyPlanGuideProgress::awaitingPersonalTab);
  if (data != guideData_) {
    guideData_ = data;
    Q_EMIT changed();
  }
}

void StudyPlanPageState::advanceGuide(StudyPlanGuideProgress progress) {
  if (!guideProgress_ || *guideProgress_ >= progress) return;
  guideProgress_ = progress;
  Q_EMIT changed();
  planPageAdvanceGuide(guideRepository_, progress);
}

void StudyPlanPageState::selectTab(int index, bool guided) {
  if (index != 0 && index != 1) return;
  QPointer<StudyPlanPageState> self(this);
  planPageSelectTab(self, index, guided, [self](int tab, bool throughGuide) {
    if (!self) return;
    if (tab == 1) {
      if (self->personalTabLoaded_) {
        self->mine_->add(myPlan::RefreshMyPlanDataEvent{});
      } else {
        self->personalTabLoaded_ = true;
        self->mine_->add(myPlan::LoadMyPlanDataEvent{});
      }
    } else if (self->selectedTab_ != 0) {
      // Today's tasks may have changed on the personal side.
      self->hub_->add(studyPlanRecommend::LoadDailyTasksEvent{});
    }
    self->selectedTab_ = tab;
    Q_EMIT self->changed();
    if (throughGuide && tab == 1) self->advanceGuide(StudyPlanGuideProgress::completed);
  });
}

void StudyPlanPageState::confirmGuide() {
  if (joinStepShown()) {
    advanceGuide(StudyPlanGuideProgress::awaitingJoin);
  } else if (personalTabStepShown()) {
    advanceGuide(StudyPlanGuideProgress::completed);
  }
}

void StudyPlanPageState::openCreatePlan() {
  if (joinStepShown() || personalTabStepShown()) return;
  planPageCreatePlan(QPointer<StudyPlanPageState>(this));
}

void StudyPlanPageState::onSessionRefresh(const AuthSessionChange& change) {
  if (change.type != AuthSessionChangeType::membershipUpdated) StudyPlanCompletedTaskSessionCache::clear();
  hub_->add(studyPlanRecommend::LoadRecommendPlanDataEvent{});
  if (change.type == AuthSessionChangeType::signedOut || change.type == AuthSessionChangeType::expired) {
    mine_->add(myPlan::MyPlanResetSessionEvent{});
    personalTabLoaded_ = false;
    if (selectedTab_ == 1) selectedTab_ = 0;
    Q_EMIT changed();
  } else if (personalTabLoaded_) {
    mine_->add(myPlan::LoadMyPlanDataEvent{});
  }
}

LK_REGISTER_TAB_PAGE(studyPlan, "StudyPlanPage", [](const TabPageContext& context) {
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/study_plan/presentation/pages/StudyPlanPage.qml"));
  AuthSessionChangeNotifier* sessionChanges = context.sessionChanges;
  VisibilityNotifier* visibility = context.plansVisible;
  spec.onCreated = [sessionChanges, visibility](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    std::shared_ptr<StudyPlanRepository> repository = root ? root->studyPlanRepository() : nullptr;
    auto* state =
        new StudyPlanPageState(page, std::move(repository), &StudyPlanGuideRepository::instance(), sessionChanges, visibility);
    page->setProperty("pageState", QVariant::fromValue(state));
  };
  return spec;
})

}  // namespace lk
