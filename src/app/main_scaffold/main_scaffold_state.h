#pragma once
// The state of the home screen (the page of the route "/"): its tabs, the tab
// shown, which tab pages exist, whether a page lies over the scaffold, the
// tabs' visibility flags and sign-in change marks, and the analytics and
// location updates of a tab switch. MainScaffold.qml shows it.
//
// The tab set is fixed for the scaffold's life by the bookshelf layout in
// force: five tabs under the modern layout, six under the classic one.
#include "app/main_scaffold/main_scaffold_pages.h"
#include "app/main_scaffold/main_tab_session_refresh_controller.h"
#include "app/main_scaffold/visibility_notifier.h"
#include "app/routes/main_tab_navigation.h"
#include "features/settings/domain/entities/bookshelf_layout.h"
#include "platform/router/router.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace lk {

class AnalyticsService;
class AuthSessionService;
class FrameScheduler;
class MusicPlayerBloc;
class VideoPlayerBloc;
class VocabularyBloc;

class MainScaffoldState : public QObject, public RouteObserver {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the home route")
  Q_PROPERTY(int currentTabIndex READ currentTabIndex NOTIFY currentTabChanged)
  Q_PROPERTY(QString currentTab READ currentTabName NOTIFY currentTabChanged)
  Q_PROPERTY(QString activeLayout READ activeLayoutName CONSTANT)
  Q_PROPERTY(QStringList tabs READ tabNames CONSTANT)
  Q_PROPERTY(bool covered READ covered NOTIFY coveredChanged)
  Q_PROPERTY(bool miniAudioPlayerShown READ miniAudioPlayerShown NOTIFY miniPlayersChanged)
  Q_PROPERTY(bool miniVideoPlayerShown READ miniVideoPlayerShown NOTIFY miniPlayersChanged)
  Q_PROPERTY(QUrl miniAudioPlayer READ miniAudioPlayer CONSTANT)
  Q_PROPERTY(QUrl miniVideoPlayer READ miniVideoPlayer CONSTANT)
  // The app-wide audio player the mini player shows and drives.
  Q_PROPERTY(lk::MusicPlayerBloc* musicPlayer READ musicPlayer CONSTANT)
  Q_MOC_INCLUDE("features/media_player/presentation/bloc/music_player_bloc.h")

 public:
  struct Dependencies {
    BookshelfLayout activeLayout = BookshelfLayout::modern;
    AuthSessionService* session = nullptr;   // null: the process-wide one
    FrameScheduler* frames = nullptr;        // null: the shared one
    AnalyticsService* analytics = nullptr;   // null: the process-wide one
    Router* router = nullptr;                // the navigator the scaffold's page is on
    MusicPlayerBloc* musicPlayer = nullptr;  // the app-wide players (mini-player slots)
    VideoPlayerBloc* videoPlayer = nullptr;
    std::function<VocabularyBloc*()> vocabulary;  // looked up when needed
  };

  MainScaffoldState(TabType tab, Dependencies dependencies, QObject* parent = nullptr);
  ~MainScaffoldState() override;

  // `_onTabChanged`: switches to the tab (the own shelf is the bookshelf under
  // the modern layout); with `updateLocation` the location follows.
  void onTabChanged(TabType tab, bool updateLocation = true);
  // The bar: a tap on a tab's item.
  Q_INVOKABLE void selectTab(const QString& tab);
  // Pushes the audio player page on the current session ("/audio-player", no parameters).
  Q_INVOKABLE void openAudioPlayer();
  MusicPlayerBloc* musicPlayer() const { return deps_.musicPlayer; }
  // The route built the scaffold again with this tab (its query changed).
  Q_INVOKABLE void setInputTab(const QString& tab);
  // The page builder of the tab at `index` of the tab list: marks the tab
  // built and returns {component, properties} for the tab stack to create.
  Q_INVOKABLE QVariantMap buildPage(int index);
  // The tab stack created the page of `index`: attaches its per-page objects.
  Q_INVOKABLE void pageCreated(int index, QObject* page);
  // The modern bookshelf's word book choice and the records' word plan tap.
  void onWordBookSelected(int planId);
  void onVocabularyPlanTap(int planId);

  // The scaffold's own route on its router, once known.
  void setRoute(int routeId);
  // Looks the route of `page` up on the router.
  void setRouteOfPage(QObject* page);

  int currentTabIndex() const { return currentTabIndex_; }
  TabType currentTab() const { return tabs_[static_cast<size_t>(currentTabIndex_)]; }
  QString currentTabName() const { return tabName(currentTab()); }
  BookshelfLayout activeLayout() const { return activeLayout_; }
  QString activeLayoutName() const { return bookshelfLayoutName(activeLayout_); }
  const std::vector<TabType>& tabs() const { return tabs_; }
  QStringList tabNames() const;
  bool covered() const { return covered_; }
  bool isBuilt(TabType tab) const { return builtTabs_.count(tab) > 0; }
  bool miniAudioPlayerShown() const;
  bool miniVideoPlayerShown() const;
  QUrl miniAudioPlayer() const { return MainScaffoldPages::miniAudioPlayer(); }
  QUrl miniVideoPlayer() const { return MainScaffoldPages::miniVideoPlayer(); }
  VisibilityNotifier* bookshelfVisibility() { return &bookshelfVisible_; }
  VisibilityNotifier* plansVisibility() { return &plansVisible_; }
  MainTabSessionRefreshController& refreshController() { return refreshController_; }

  void didPush(const RouteInfo& route, const RouteInfo* previous) override;
  void didPop(const RouteInfo& route, const RouteInfo* previous) override;
  void didRemove(const RouteInfo& route, const RouteInfo* previous) override;

 signals:
  void currentTabChanged();
  void coveredChanged();
  void miniPlayersChanged();

 private:
  int indexOf(TabType tab) const;
  TabType requested(TabType tab) const;
  bool routeIsCurrent() const;
  void updateTabVisibility();
  void setCovered(bool covered);
  void onSessionChanged();
  void scheduleDeliveryOnShow(TabType tab, bool builtBefore);
  void scheduleDeliveryOnReturn(TabType tab);
  TabPageContext contextFor(TabType tab);
  FrameScheduler& frames() const;
  AnalyticsService& analytics() const;

  Dependencies deps_;
  int currentTabIndex_ = 0;
  BookshelfLayout activeLayout_;
  std::vector<TabType> tabs_;
  std::optional<int> routeId_;
  bool covered_ = false;
  VisibilityNotifier bookshelfVisible_;
  VisibilityNotifier plansVisible_;
  QPointer<AuthSessionService> session_;
  int handledSessionRevision_ = 0;
  MainTabSessionRefreshController refreshController_;
  std::set<TabType> builtTabs_;
  TabType inputTab_;
  QPointer<Router> router_;
  std::map<int, PageSpec> pendingPages_;  // built, waiting for their view
};

}  // namespace lk
