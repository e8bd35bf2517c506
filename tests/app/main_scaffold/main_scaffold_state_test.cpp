// The main scaffold's state without views: the tab set of each layout, tab
// switching and the location, the visibility flags and the mini players
// around pushed pages, and the sign-in change marks delivered after the next
// frame (the frame scheduler is driven by the test).
#include "app/main_scaffold/main_scaffold_state.h"
#include "app/main_scaffold/main_tab_session_refresh_listener.h"
#include "app/routes/app_router.h"
#include "core/services/auth_session_service.h"
#include "features/media_player/data/services/audio_player_handler.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "tests/support/scripted_video_player.h"
#include "features/vocabulary/presentation/bloc/vocabulary_bloc.h"
#include "platform/frame/frame_scheduler.h"
#include "tests/support/scripted_audio_player.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace lk {
namespace {

constexpr TabType kAllTabs[] = {TabType::myBookshelf, TabType::bookshelf,   TabType::studyPlan,
                                TabType::vocabulary,  TabType::studyCircle, TabType::profile};

// Plans 42, 7, 9 and 10, answered at once, so the vocabulary controller
// settles within the call that sends it an event.
class ScaffoldTestPlans : public WordStudyRepository {
 public:
  QCoro::Task<std::vector<WordBook>> getPlans() override {
    std::vector<WordBook> plans;
    for (int id : {42, 7, 9, 10}) {
      WordBook book;
      book.id = id * 10;
      book.planId = id;
      plans.push_back(book);
    }
    co_return plans;
  }
  QCoro::Task<int> createPlan(int, int, int) override { co_return 0; }
  QCoro::Task<int> updatePlan(int planId, int, int) override { co_return planId; }
  QCoro::Task<void> deletePlan(int) override { co_return; }
  QCoro::Task<std::vector<WordBookCategory>> getCategories() override { co_return {}; }
  QCoro::Task<WordBookPage> getBooks(int, int, int) override { co_return {}; }
  QCoro::Task<DailyWordList> getNewWords(int) override { co_return {}; }
  QCoro::Task<DailyWordList> getReviewWords(int) override { co_return {}; }
  QCoro::Task<void> completeDailyStudy(int, WordStudyType, QStringList, int) override { co_return; }
};

class ScaffoldTestSelection : public VocabularyPlanSelectionRepository {
 public:
  std::optional<int> stored;
  std::optional<int> getSelectedPlanId() override { return stored; }
  void saveSelectedPlanId(int planId) override { stored = planId; }
  void clearSelectedPlanId() override { stored.reset(); }
};

class MainScaffoldStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    router = AppRouter::createRouter();
    router->go("/");
    homeId = router->stack().front()->info.id;
  }
  void TearDown() override {
    state.reset();
    listeners.clear();
  }

  MainScaffoldState& make(TabType tab, BookshelfLayout layout = BookshelfLayout::modern) {
    MainScaffoldState::Dependencies deps;
    deps.activeLayout = layout;
    deps.session = &session;
    deps.frames = &frames;
    deps.router = router.get();
    deps.musicPlayer = &music;
    deps.videoPlayer = &video;
    deps.vocabulary = [this] { return vocabulary.get(); };
    state = std::make_unique<MainScaffoldState>(tab, std::move(deps));
    state->setRoute(homeId);
    for (TabType t : kAllTabs) {
      auto listener = std::make_unique<MainTabSessionRefreshListener>();
      listener->setNotifier(state->refreshController().listenableFor(t));
      QObject::connect(listener.get(), &MainTabSessionRefreshListener::refresh,
                       [this, t](int revision, int) { refreshes[t].push_back(revision); });
      listeners.push_back(std::move(listener));
    }
    show();
    frames.pumpFrame();  // the first frame (analytics start)
    return *state;
  }
  // What the tab stack does when a tab is shown: build its page once.
  void show() {
    if (!state->isBuilt(state->currentTab())) state->buildPage(state->currentTabIndex());
  }
  void switchTo(TabType tab) {
    state->onTabChanged(tab);
    show();
  }
  std::vector<int> refreshesOf(TabType tab) { return refreshes[tab]; }

  ManualFrameScheduler frames;
  AuthSessionService session;
  // A list whose tracks carry their addresses plays on the scripted engine
  // without any service.
  AudioPlayerHandler audioHandler{std::make_unique<test::ScriptedAudioPlayer>()};
  MusicPlayerBloc music{audioHandler, nullptr, nullptr, nullptr, nullptr};
  // An album whose episode carries its address opens on the scripted player.
  test::ScriptedVideoPlayers videoPlayers;
  VideoPlayerBloc video{nullptr, nullptr, nullptr,
                        std::make_shared<VideoPlayerService>(videoPlayers.factory(), std::make_shared<test::TestWakeLock>()),
                        nullptr};
  std::unique_ptr<VocabularyBloc> vocabulary =
      std::make_unique<VocabularyBloc>(std::make_shared<ScaffoldTestPlans>(), std::make_shared<ScaffoldTestSelection>());
  std::unique_ptr<Router> router;
  int homeId = 0;
  std::unique_ptr<MainScaffoldState> state;
  std::vector<std::unique_ptr<MainTabSessionRefreshListener>> listeners;
  std::map<TabType, std::vector<int>> refreshes;
};

TEST_F(MainScaffoldStateTest, TheLayoutDecidesTheTabsAndTheOwnShelfIsTheBookshelfUnderTheModernOne) {
  make(TabType::myBookshelf, BookshelfLayout::modern);
  EXPECT_EQ(state->tabNames(), (QStringList{"bookshelf", "studyPlan", "vocabulary", "studyCircle", "profile"}));
  EXPECT_EQ(state->currentTab(), TabType::bookshelf);
  switchTo(TabType::profile);
  switchTo(TabType::myBookshelf);
  EXPECT_EQ(state->currentTab(), TabType::bookshelf);

  make(TabType::myBookshelf, BookshelfLayout::classic);
  EXPECT_EQ(state->tabNames(),
            (QStringList{"myBookshelf", "bookshelf", "studyPlan", "vocabulary", "studyCircle", "profile"}));
  EXPECT_EQ(state->currentTab(), TabType::myBookshelf);
  EXPECT_EQ(state->currentTabIndex(), 0);
}

TEST_F(MainScaffoldStateTest, ATabSwitchFollowsTheLocationAndTheShownTabChangesNothing) {
  make(TabType::bookshelf);
  QSignalSpy switches(state.get(), &MainScaffoldState::currentTabChanged);
  state->selectTab("bookshelf");
  EXPECT_EQ(switches.count(), 0);
  EXPECT_EQ(router->currentLocation(), "/") << "tapping the shown tab leaves the location alone";

  state->selectTab("profile");
  EXPECT_EQ(switches.count(), 1);
  EXPECT_EQ(router->currentLocation(), "/?tab=profile");
  ASSERT_EQ(router->stack().size(), 1u);
  EXPECT_EQ(router->stack().front()->info.id, homeId) << "the home page stays; only its location changes";

  // The route building the scaffold again with a new tab switches without moving the location.
  state->setInputTab("studyCircle");
  EXPECT_EQ(state->currentTab(), TabType::studyCircle);
  EXPECT_EQ(router->currentLocation(), "/?tab=profile");
  state->setInputTab("studyCircle");
  EXPECT_EQ(switches.count(), 2);
}

TEST_F(MainScaffoldStateTest, PagesArePushedOverTheScaffoldHideItsTabsAndTheMiniVideoPlayer) {
  make(TabType::bookshelf);
  VideoDetail album;
  album.id = QStringLiteral("501");
  album.episodes = {VideoEpisode{QStringLiteral("5001"), 1, QStringLiteral("Ep"), QStringLiteral("http://127.0.0.1:9/v.mp4"),
                                 std::nullopt, std::nullopt, std::nullopt, {}, QStringLiteral("video")}};
  video.add(VideoPlayerInitializeEvent{album, 0});
  ASSERT_TRUE(QTest::qWaitFor([&] { return video.isPlaying(); }));
  EXPECT_TRUE(state->bookshelfVisibility()->value());
  EXPECT_FALSE(state->plansVisibility()->value());
  EXPECT_TRUE(state->miniVideoPlayerShown());
  EXPECT_FALSE(state->miniAudioPlayerShown());

  auto login = router->push("/login");
  EXPECT_TRUE(state->covered());
  EXPECT_FALSE(state->bookshelfVisibility()->value());
  EXPECT_FALSE(state->miniVideoPlayerShown());

  router->pop();
  EXPECT_FALSE(state->covered());
  EXPECT_TRUE(state->bookshelfVisibility()->value());
  EXPECT_TRUE(state->miniVideoPlayerShown());

  switchTo(TabType::studyPlan);
  EXPECT_FALSE(state->bookshelfVisibility()->value());
  EXPECT_TRUE(state->plansVisibility()->value());

  // A dialog is no page route: the scaffold stays uncovered.
  auto dialog = router->pushModal(PageSpec{}, RouteKind::Dialog, "dialog");
  EXPECT_FALSE(state->covered());
  router->pop();

  // Going to a tab from a pushed page removes the page and uncovers the scaffold.
  auto pushed = router->push("/search");
  EXPECT_TRUE(state->covered());
  router->go("/?tab=profile");
  EXPECT_FALSE(state->covered());

  Track track;
  track.id = QStringLiteral("1");
  track.audioUrl = QStringLiteral("http://127.0.0.1:9/a.wav");
  music.add(MusicPlayerInitializeFromTracksEvent{{track}, 0, QStringLiteral("L"), true});
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.isPlaying(); }));
  music.add(MusicPlayerPauseEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !music.isPlaying(); }));
  EXPECT_TRUE(state->miniAudioPlayerShown()) << "a loaded list shows the mini player, also when paused";
  music.add(MusicPlayerStopEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state->miniAudioPlayerShown(); }));
}

TEST_F(MainScaffoldStateTest, ASignInMarksEveryTabTheShownTabGetsItOnReturnAndHiddenTabsWhenShown) {
  make(TabType::bookshelf);
  switchTo(TabType::profile);
  switchTo(TabType::bookshelf);
  frames.pumpFrame();

  auto login = router->push("/login");
  session.notifySignedIn();
  for (TabType tab : kAllTabs) EXPECT_TRUE(state->refreshController().hasPending(tab)) << tabName(tab).toStdString();
  router->pop(true);
  EXPECT_TRUE(refreshesOf(TabType::bookshelf).empty()) << "delivered after the next frame, not at once";
  frames.pumpFrame();
  EXPECT_EQ(refreshesOf(TabType::bookshelf), std::vector<int>{1});

  auto again = router->push("/login");
  router->pop();
  frames.pumpFrame();
  EXPECT_EQ(refreshesOf(TabType::bookshelf), std::vector<int>{1}) << "a second return without a change delivers nothing";

  switchTo(TabType::profile);  // built before the change
  EXPECT_TRUE(refreshesOf(TabType::profile).empty());
  frames.pumpFrame();
  EXPECT_EQ(refreshesOf(TabType::profile), std::vector<int>{1});

  switchTo(TabType::studyCircle);  // built by this showing: loads for the new session already
  frames.pumpFrame();
  EXPECT_TRUE(refreshesOf(TabType::studyCircle).empty());
  EXPECT_FALSE(state->refreshController().hasPending(TabType::studyCircle));

  switchTo(TabType::bookshelf);
  switchTo(TabType::profile);
  frames.pumpFrame();
  EXPECT_EQ(refreshesOf(TabType::bookshelf), std::vector<int>{1});
  EXPECT_EQ(refreshesOf(TabType::profile), std::vector<int>{1}) << "each change reaches a tab once";
}

TEST_F(MainScaffoldStateTest, AHiddenTabGetsOnlyTheLastOfSeveralChanges) {
  make(TabType::studyPlan);
  switchTo(TabType::profile);
  switchTo(TabType::studyPlan);
  frames.pumpFrame();
  session.notifySignedIn();
  session.notifySignedOut();
  session.notifySignedIn();
  switchTo(TabType::profile);
  frames.pumpFrame();
  EXPECT_EQ(refreshesOf(TabType::profile), std::vector<int>{3});
}

TEST_F(MainScaffoldStateTest, ASwitchAwayAndBackWithinOneFrameDeliversOnlyToTheTabShownAtItsEnd) {
  make(TabType::bookshelf);
  switchTo(TabType::profile);
  switchTo(TabType::bookshelf);
  frames.pumpFrame();
  session.notifySignedOut(AuthSessionChangeType::expired);
  switchTo(TabType::profile);
  switchTo(TabType::bookshelf);
  frames.pumpFrame();
  EXPECT_TRUE(refreshesOf(TabType::profile).empty());
  EXPECT_EQ(refreshesOf(TabType::bookshelf), std::vector<int>{1});
  EXPECT_TRUE(state->refreshController().hasPending(TabType::profile)) << "kept for its next showing";
}

TEST_F(MainScaffoldStateTest, ChangesFromBeforeTheScaffoldAndRepeatedNoticesMarkNothing) {
  session.notifySignedIn();
  make(TabType::bookshelf);
  for (TabType tab : kAllTabs) EXPECT_FALSE(state->refreshController().hasPending(tab));
  emit session.changed();  // the same revision again
  for (TabType tab : kAllTabs) EXPECT_FALSE(state->refreshController().hasPending(tab));
}

TEST_F(MainScaffoldStateTest, AReturnWhileAnotherPageIsOnTopWaitsForTheRealReturn) {
  make(TabType::bookshelf);
  auto login = router->push("/login");
  session.notifySignedIn();
  router->pop();
  auto next = router->push("/search");  // pushed again before the frame ends
  frames.pumpFrame();
  EXPECT_TRUE(refreshesOf(TabType::bookshelf).empty());
  router->pop();
  frames.pumpFrame();
  EXPECT_EQ(refreshesOf(TabType::bookshelf), std::vector<int>{1});
}

TEST_F(MainScaffoldStateTest, AWordBookChoiceShowsTheVocabularyTabThenRefreshesItsPlanAfterTheFrame) {
  make(TabType::bookshelf);
  state->onWordBookSelected(42);
  EXPECT_EQ(state->currentTab(), TabType::vocabulary);
  EXPECT_EQ(router->currentLocation(), "/?tab=vocabulary");
  EXPECT_EQ(vocabulary->status(), "initial");
  frames.pumpFrame();
  EXPECT_EQ(vocabulary->status(), "loaded");
  EXPECT_EQ(vocabulary->selectedPlanId(), 42);

  state->onVocabularyPlanTap(7);
  EXPECT_EQ(vocabulary->selectedPlanId(), 7);

  switchTo(TabType::bookshelf);
  state->onWordBookSelected(9);
  vocabulary->close();
  frames.pumpFrame();
  EXPECT_EQ(vocabulary->selectedPlanId(), 7) << "a closed controller is sent nothing";

  state->onWordBookSelected(10);
  state.reset();
  frames.pumpFrame();  // the scaffold is gone: nothing runs
}

TEST(MainTabSessionRefreshControllerTest, ConsumeDeliversOnlyWhenAskedAndOnlyOnce) {
  MainTabSessionRefreshController controller;
  EXPECT_FALSE(controller.consume(TabType::profile, true));
  controller.markSessionChanged({1, AuthSessionChangeType::signedIn});
  controller.markSessionChanged({2, AuthSessionChangeType::signedOut});
  EXPECT_TRUE(controller.consume(TabType::profile, false));
  EXPECT_FALSE(controller.listenableFor(TabType::profile)->hasValue());
  EXPECT_TRUE(controller.consume(TabType::vocabulary, true));
  EXPECT_EQ(controller.listenableFor(TabType::vocabulary)->value(),
            (AuthSessionChange{2, AuthSessionChangeType::signedOut}));
  EXPECT_FALSE(controller.consume(TabType::vocabulary, true));
}

TEST(MainTabSessionRefreshListenerTest, CallsBackOncePerNewRevisionAndNotForTheValueItFound) {
  AuthSessionChangeNotifier first;
  first.setValue({3, AuthSessionChangeType::signedIn});
  MainTabSessionRefreshListener listener;
  std::vector<int> seen;
  QObject::connect(&listener, &MainTabSessionRefreshListener::refresh, [&](int revision, int) { seen.push_back(revision); });
  listener.setNotifier(&first);
  first.setValue({3, AuthSessionChangeType::signedIn});
  EXPECT_TRUE(seen.empty());
  first.setValue({4, AuthSessionChangeType::signedOut});
  EXPECT_EQ(seen, std::vector<int>{4});

  AuthSessionChangeNotifier second;
  second.setValue({5, AuthSessionChangeType::signedIn});
  listener.setNotifier(&second);
  first.setValue({6, AuthSessionChangeType::signedIn});
  second.setValue({7, AuthSessionChangeType::expired});
  EXPECT_EQ(seen, (std::vector<int>{4, 7})) << "the old notifier is no longer heard";
}

}  // namespace
}  // namespace lk
