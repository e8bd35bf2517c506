#include "app/main_scaffold/main_scaffold_state.h"

#include "core/analytics/analytics_service.h"
#include "core/services/auth_session_service.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "features/vocabulary/presentation/bloc/vocabulary_bloc.h"
#include "platform/frame/frame_scheduler.h"

#include <QDebug>

namespace lk {

namespace {

std::vector<TabType> tabsOf(BookshelfLayout layout) {
  if (layout == BookshelfLayout::modern)
    return {TabType::bookshelf, TabType::studyPlan, TabType::vocabulary, TabType::studyCircle, TabType::profile};
  return {TabType::myBookshelf, TabType::bookshelf,   TabType::studyPlan,
          TabType::vocabulary,  TabType::studyCircle, TabType::profile};
}

}  // namespace

MainScaffoldState::MainScaffoldState(TabType tab, Dependencies dependencies, QObject* parent)
    : QObject(parent),
      deps_(std::move(dependencies)),
      activeLayout_(deps_.activeLayout),
      tabs_(tabsOf(activeLayout_)),
      inputTab_(tab),
      router_(deps_.router) {
  currentTabIndex_ = std::max(0, indexOf(requested(tab)));
  updateTabVisibility();

  session_ = deps_.session != nullptr ? deps_.session : &AuthSessionService::instance();
  handledSessionRevision_ = session_->authSessionRevision();
  connect(session_, &AuthSessionService::changed, this, &MainScaffoldState::onSessionChanged);

  if (router_) router_->addObserver(this);
  if (deps_.musicPlayer)
    connect(deps_.musicPlayer, &MusicPlayerBloc::stateChanged, this, &MainScaffoldState::miniPlayersChanged);
  if (deps_.videoPlayer)
    connect(deps_.videoPlayer, &VideoPlayerBloc::stateChanged, this, &MainScaffoldState::miniPlayersChanged);
  connect(this, &MainScaffoldState::coveredChanged, this, &MainScaffoldState::miniPlayersChanged);

  qDebug().noquote() << "MainScaffold initialized with tab index:" << currentTabIndex_;
  QPointer<MainScaffoldState> self(this);
  frames().addPostFrameCallback([self] {
    if (self) self->analytics().startTabPage(tabAnalyticsPageName(self->currentTab()));
  });
}

MainScaffoldState::~MainScaffoldState() {
  if (session_) disconnect(session_, nullptr, this, nullptr);
  refreshController_.dispose();
  if (router_) router_->removeObserver(this);
  const QString page = tabAnalyticsPageName(currentTab());
  analytics().pageEnd(page, page);
}

FrameScheduler& MainScaffoldState::frames() const {
  return deps_.frames != nullptr ? *deps_.frames : FrameScheduler::shared();
}

AnalyticsService& MainScaffoldState::analytics() const {
  return deps_.analytics != nullptr ? *deps_.analytics : AnalyticsService::instance();
}

QStringList MainScaffoldState::tabNames() const {
  QStringList names;
  for (TabType tab : tabs_) names << tabName(tab);
  return names;
}

int MainScaffoldState::indexOf(TabType tab) const {
  for (size_t i = 0; i < tabs_.size(); ++i)
    if (tabs_[i] == tab) return static_cast<int>(i);
  return -1;
}

TabType MainScaffoldState::requested(TabType tab) const {
  if (tab == TabType::myBookshelf && activeLayout_ == BookshelfLayout::modern) return TabType::bookshelf;
  return tab;
}

void MainScaffoldState::onTabChanged(TabType tab, bool updateLocation) {
  tab = requested(tab);
  const int index = indexOf(tab);
  if (index < 0 || index == currentTabIndex_) return;
  const bool builtBefore = isBuilt(tab);
  const QString from = tabAnalyticsPageName(currentTab());
  const QString to = tabAnalyticsPageName(tab);
  analytics().trackClick(from, QStringLiteral("bottom_tab_") + to);
  analytics().leavePage(QStringLiteral("tab_switch"), to, to, from, from, from, from);
  currentTabIndex_ = index;
  emit currentTabChanged();
  updateTabVisibility();
  scheduleDeliveryOnShow(tab, builtBefore);
  analytics().enterPage(to, to, to, to, from, from);
  if (updateLocation && router_) router_->go(MainTabNavigation::locationFor(tab));
}

void MainScaffoldState::selectTab(const QString& tab) {
  for (TabType candidate : tabs_)
    if (tabName(candidate) == tab) onTabChanged(candidate, true);
}

void MainScaffoldState::setInputTab(const QString& tab) {
  const TabType next = MainTabNavigation::fromQuery(tab);
  if (next == inputTab_) return;
  inputTab_ = next;
  onTabChanged(next, false);
}

TabPageContext MainScaffoldState::contextFor(TabType tab) {
  QPointer<MainScaffoldState> self(this);
  TabPageContext context;
  context.tab = tab;
  context.layout = activeLayout_;
  context.scaffold = this;
  context.sessionChanges = refreshController_.listenableFor(tab);
  context.bookshelfVisible = &bookshelfVisible_;
  context.plansVisible = &plansVisible_;
  context.switchTab = [self](TabType to) {
    if (self) self->onTabChanged(to, true);
  };
  context.onWordBookSelected = [self](int planId) {
    if (self) self->onWordBookSelected(planId);
  };
  context.onVocabularyPlanTap = [self](int planId) {
    if (self) self->onVocabularyPlanTap(planId);
  };
  return context;
}

QVariantMap MainScaffoldState::buildPage(int index) {
  if (index < 0 || index >= static_cast<int>(tabs_.size())) return {};
  const TabType tab = tabs_[static_cast<size_t>(index)];
  builtTabs_.insert(tab);
  PageSpec spec = MainScaffoldPages::build(contextFor(tab));
  QVariantMap page{{QStringLiteral("component"), spec.component}, {QStringLiteral("properties"), spec.properties}};
  pendingPages_[index] = std::move(spec);
  qDebug().noquote() << "MainScaffold built the page of tab index" << index;
  return page;
}

void MainScaffoldState::pageCreated(int index, QObject* page) {
  auto it = pendingPages_.find(index);
  if (it == pendingPages_.end()) return;
  PageSpec spec = std::move(it->second);
  pendingPages_.erase(it);
  if (page != nullptr && spec.onCreated) spec.onCreated(page);
}

void MainScaffoldState::onWordBookSelected(int planId) {
  onTabChanged(TabType::vocabulary, true);
  QPointer<VocabularyBloc> bloc = deps_.vocabulary ? deps_.vocabulary() : nullptr;
  QPointer<MainScaffoldState> self(this);
  frames().addPostFrameCallback([self, bloc, planId] {
    if (!self || !bloc || bloc->isClosed()) return;
    bloc->add(VocabularyRefreshEvent{planId});
  });
  frames().scheduleFrame();
}

void MainScaffoldState::onVocabularyPlanTap(int planId) {
  if (VocabularyBloc* bloc = deps_.vocabulary ? deps_.vocabulary() : nullptr) bloc->add(VocabularySelectPlanEvent{planId});
  onTabChanged(TabType::vocabulary, true);
}

void MainScaffoldState::setRoute(int routeId) {
  if (routeId_ == routeId) return;
  routeId_ = routeId;
  updateTabVisibility();
}

void MainScaffoldState::setRouteOfPage(QObject* page) {
  if (!router_ || page == nullptr) return;
  for (const auto& entry : router_->stack())
    if (entry->view == page) setRoute(entry->info.id);
}

bool MainScaffoldState::routeIsCurrent() const {
  if (!routeId_) return true;
  if (!router_ || router_->stack().empty()) return false;
  return router_->stack().back()->info.id == *routeId_;
}

void MainScaffoldState::updateTabVisibility() {
  const bool visible = !covered_ && routeIsCurrent();
  bookshelfVisible_.setValue(visible && currentTab() == TabType::bookshelf);
  plansVisible_.setValue(visible && currentTab() == TabType::studyPlan);
}

void MainScaffoldState::setCovered(bool covered) {
  if (covered_ == covered) return;
  covered_ = covered;
  emit coveredChanged();
}

void MainScaffoldState::didPush(const RouteInfo& route, const RouteInfo* previous) {
  if (route.kind != RouteKind::Page || previous == nullptr || !routeId_ || previous->id != *routeId_) return;
  setCovered(true);
  updateTabVisibility();
}

void MainScaffoldState::didPop(const RouteInfo& route, const RouteInfo* previous) {
  if (route.kind != RouteKind::Page || previous == nullptr || !routeId_ || previous->id != *routeId_) return;
  setCovered(false);
  updateTabVisibility();
  scheduleDeliveryOnReturn(currentTab());
}

// A page removed from right above the scaffold (a go to another tab from a
// pushed page) uncovers it like a pop.
void MainScaffoldState::didRemove(const RouteInfo& route, const RouteInfo* previous) { didPop(route, previous); }

void MainScaffoldState::openAudioPlayer() {
  if (router_) router_->push(QStringLiteral("/audio-player"));
}

bool MainScaffoldState::miniAudioPlayerShown() const { return deps_.musicPlayer && deps_.musicPlayer->hasPlayingState(); }

bool MainScaffoldState::miniVideoPlayerShown() const {
  return deps_.videoPlayer && deps_.videoPlayer->hasReadyState() && !covered_;
}

void MainScaffoldState::onSessionChanged() {
  if (!session_) return;
  const std::optional<AuthSessionChange>& change = session_->lastChange();
  if (!change || change->revision <= handledSessionRevision_) return;
  handledSessionRevision_ = change->revision;
  refreshController_.markSessionChanged(*change);
}

void MainScaffoldState::scheduleDeliveryOnShow(TabType tab, bool builtBefore) {
  QPointer<MainScaffoldState> self(this);
  frames().addPostFrameCallback([self, tab, builtBefore] {
    if (!self || self->currentTab() != tab) return;
    // A page built by this showing loads for the current session already.
    self->refreshController_.consume(tab, builtBefore);
  });
  frames().scheduleFrame();
}

void MainScaffoldState::scheduleDeliveryOnReturn(TabType tab) {
  QPointer<MainScaffoldState> self(this);
  frames().addPostFrameCallback([self, tab] {
    if (!self || self->currentTab() != tab) return;
    if (self->routeId_ && !self->routeIsCurrent()) return;
    self->refreshController_.consume(tab, self->isBuilt(tab));
  });
  frames().scheduleFrame();
}

}  // namespace lk
