// The audio player page over the real app-wide controller, a scripted engine
// player and the fake service: what each state shows, what rebuilds it, the
// reactions (page views, toasts, the membership step, leaving on a stop), the
// centre size in both layouts, the dialogs and the playlist sheet, adding to
// the recent-listening queue through the album picker, and the page's views
// on their own (queue, disc, skeleton).
#include "core/services/version_limit_service.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/media_player/presentation/music_player_page_params.h"
#include "features/media_player/presentation/pages/music_player_page/music_player_page_state.h"
#include "features/media_player/presentation/widgets/playlist_panel/playlist_track_model.h"
#include "features/study_plan/domain/entities/album_info.h"
#include "lanternkit.h"
#include "shared/widgets/snack_bar_messenger.h"
#include "tests/support/analytics_events.h"
#include "tests/support/scripted_audio_handler.h"
#include "tests/support/service_root_view_fixture.h"
#include "tests/support/test_helpers.h"

#include <QQmlComponent>

namespace lk {
namespace {

using std::chrono::milliseconds;
using test::FakeFault;
using test::FakeRequest;
using test::FakeResponse;

// Counts the pages the router puts in place by push or replace, per location.
class PushCounter : public RouteObserver {
 public:
  void didPush(const RouteInfo& route, const RouteInfo*) override { ++counts[route.location]; }
  void didReplace(const RouteInfo& route, const RouteInfo&) override { ++counts[route.location]; }
  std::map<QString, int> counts;
};

class MusicPlayerPageTest : public test::ServiceRootViewFixture {
 protected:
  void SetUp() override {
    ServiceRootViewFixture::SetUp();
    audio.install();
    analytics.install();
  }
  void TearDown() override {
    if (observing) router().removeObserver(&pushes);
    unmount();
    audio.uninstall();
    analytics.uninstall();
    VersionLimitService::resetForTesting();
    ServiceRootViewFixture::TearDown();
  }

  void mountAt(QSize size) {
    mount(size);
    router().addObserver(&pushes);
    observing = true;
  }
  MusicPlayerBloc& bloc() { return Lanternkit::current()->musicPlayerBloc(); }
  Track song(int id, const QString& artist = QStringLiteral("Ann")) {
    Track track;
    track.id = QString::number(id);
    track.title = QStringLiteral("Song %1").arg(id);
    track.artist = artist;
    track.resourceType = QStringLiteral("song");
    track.audioUrl = fake.url(QStringLiteral("/sample/audio/song_%1.wav").arg(id));
    track.coverUrl = fake.url(QStringLiteral("/sample/covers/song_%1.png").arg(id));
    return track;
  }
  std::vector<Track> songs(int count) {
    std::vector<Track> list;
    for (int i = 0; i < count; ++i) list.push_back(song(4001 + (i % 4)));
    for (int i = 0; i < count; ++i) list[size_t(i)].id = QString::number(4001 + i);
    return list;
  }
  bool playList(std::vector<Track> tracks, const QString& name = QStringLiteral("Nursery Rhymes")) {
    bloc().add(MusicPlayerInitializeFromTracksEvent{std::move(tracks), 0, name, true});
    return QTest::qWaitFor([&] { return bloc().isPlaying(); }, 10000);
  }
  MusicPlayerPageState* openPage(QVariant extra = {}) {
    auto pushed = router().push(QStringLiteral("/audio-player"), extra);
    settle();
    if (QQuickItem* page = topPage()) waitStill(page);
    return pageState();
  }
  // Waits until an item stopped moving (a page or a modal at the end of its entrance).
  void waitStill(QQuickItem* watched) {
    QPointer<QQuickItem> item(watched);
    QPointF last(-1e9, -1e9);
    const bool settled = QTest::qWaitFor([&] {
      if (!item) return true;  // gone while it moved: EXPECTs on it fail instead
      const QPointF now = item->mapToScene(QPointF(0, 0));
      const bool still = now == last;
      last = now;
      if (!still) QTest::qWait(60);
      return still;
    }, 4000);
    EXPECT_TRUE(settled) << "still moving";
  }
  // Presses in the middle of `item`, moves the mouse down by `distance` in steps, lets go.
  void dragDown(QQuickItem* item, qreal distance) {
    ASSERT_TRUE(item);
    const QPoint start = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 10; ++step) {
      QTest::mouseMove(window.get(), start + QPoint(0, int(distance * step / 10)));
      QTest::qWait(16);
    }
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, start + QPoint(0, int(distance)));
  }
  // Opens a modal by a click and waits until it stands still.
  void openModal(const char* control, const char* modal) {
    click(find(QString::fromLatin1(control)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QString::fromLatin1(modal)) != nullptr; }, 5000));
    waitStill(find(QString::fromLatin1(modal)));
    settle(150);
  }
  MusicPlayerPageState* pageState() {
    QQuickItem* page = topPage();
    return page ? page->property("pageState").value<MusicPlayerPageState*>() : nullptr;
  }
  bool waitKind(const char* kind) {
    return QTest::qWaitFor([&] { return pageState() && pageState()->bodyKind() == QLatin1String(kind); }, 10000);
  }
  int audioPageViews() const { return analytics.resourcePageViews(QStringLiteral("audio")); }
  std::vector<QVariantMap> mediaActions(const QString& action) const {
    std::vector<QVariantMap> found;
    for (const QVariantMap& event : analytics.events) {
      const QVariantMap properties = event.value("properties").toMap();
      if (event.value("event").toString() == QLatin1String("media_action") &&
          properties.value("action").toString() == action)
        found.push_back(properties);
    }
    return found;
  }
  QString text(const char* objectName) {
    QQuickItem* item = find(QString::fromLatin1(objectName));
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
  }
  size_t stackSize() { return router().stack().size(); }
  void expectNoWarnings() { EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString(); }

  test::ScriptedAudioHandler audio;
  test::AnalyticsRecorder analytics;
  PushCounter pushes;
  bool observing = false;
};

TEST_F(MusicPlayerPageTest, EachStateHasItsViewAndPositionTicksKeepTheBody) {
  mountAt(QSize(1280, 720));
  ASSERT_TRUE(openPage());
  EXPECT_EQ(pageState()->bodyKind(), "empty");
  EXPECT_EQ(text("musicPlayerEmptyTitle"), "暂无播放内容");
  saveScreenshot("music_player_empty_1280x720");

  // Without addresses the player looks them up, slowly here, so the loading state shows.
  fake.setFault(QStringLiteral("/v2/resource/audio/url"), FakeFault::delayBeforeHeaders(400));
  std::vector<Track> lookedUp = songs(3);
  for (Track& track : lookedUp) track.audioUrl.reset();
  bloc().add(MusicPlayerInitializeFromTracksEvent{lookedUp, 0, QStringLiteral("Nursery Rhymes"), false});
  ASSERT_TRUE(waitKind("skeleton")) << "loading";
  EXPECT_TRUE(find("musicPlayerSkeleton"));
  ASSERT_TRUE(waitKind("playing"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc().isPlaying(); }));
  settle(200);
  ASSERT_TRUE(find("musicPlayerTabletLayout"));
  EXPECT_EQ(find("playerDisc")->width(), 280) << "1280 × 720: 361.2 limited to 280";
  EXPECT_EQ(find("playerPlaylistPanel")->width(), 512);
  EXPECT_EQ(audioPageViews(), 1) << "the state change to playing reached the page";
  saveScreenshot("music_player_playing_1280x720");

  QQuickItem* layout = find("musicPlayerTabletLayout");
  const int revision = pageState()->bodyRevision();
  for (int second = 1; second <= 3; ++second) {
    bloc().add(MusicPlayerPositionUpdateEvent{std::chrono::seconds(second)});
    QTest::qWait(30);
  }
  EXPECT_EQ(bloc().positionMs(), 3000);
  EXPECT_EQ(text("elapsedText"), "00:03") << "the progress bar follows the position";
  EXPECT_EQ(pageState()->bodyRevision(), revision) << "ticks do not rebuild the body";
  EXPECT_EQ(find("musicPlayerTabletLayout"), layout);

  bloc().pause();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc().isPlaying(); }));
  settle(250);
  EXPECT_EQ(text("playlistItemSubtitle"), "PLAYING NOW") << "an album list's current row, also when paused";
  click(find("playlist-track-1"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc().currentIndex() == 1; }));
  settle(100);
  EXPECT_EQ(audioPageViews(), 2) << "one page view per distinct album-and-id key";
  ASSERT_EQ(mediaActions("playlist_track").size(), 1u);
  EXPECT_EQ(mediaActions("playlist_track")[0].value("target_track_index").toInt(), 1);
  bloc().toggleViewMode();
  ASSERT_TRUE(QTest::qWaitFor([&] { return find("playerLyrics") != nullptr; }));
  EXPECT_EQ(audioPageViews(), 2) << "no reaction without a track change";

  fake.clearFaults();
  fake.overrideRoute("GET", "/v2/resource/audio/url",
                     [](const FakeRequest&) { return FakeResponse::fail(500, QStringLiteral("操作频繁，请稍后再试")); });
  Track unavailable = song(9001);
  unavailable.audioUrl.reset();
  unavailable.coverUrl.reset();
  bloc().add(MusicPlayerInitializeFromTracksEvent{{unavailable}, 0, QStringLiteral("L"), true});
  ASSERT_TRUE(waitKind("error"));
  EXPECT_TRUE(text("musicPlayerErrorMessage").startsWith("Failed to load tracks: "));
  saveScreenshot("music_player_error_1280x720");
  click(find("musicPlayerGoBack"));
  settle();
  EXPECT_EQ(stackSize(), 1u) << "Go Back pops the page";
  expectNoWarnings();
}

TEST_F(MusicPlayerPageTest, ToastsShowOncePerIdAndTheHeaderPillFollowsTheShelf) {
  mountAt(QSize(1280, 720));
  // 9001 is not in the catalogue: its address lookup fails.
  Track broken = song(9001);
  broken.audioUrl.reset();
  broken.coverUrl.reset();  // the sample has no cover for it
  bloc().add(MusicPlayerInitializeFromTracksEvent{{song(4001), broken}, 1, QStringLiteral("视频"), false});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc().hasPlayingState(); }));
  const int before = SnackBarMessenger::instance().revision();
  ASSERT_TRUE(openPage());
  EXPECT_EQ(SnackBarMessenger::instance().revision(), before + 1) << "the toast present at the start";
  EXPECT_EQ(SnackBarMessenger::instance().text(), QStringLiteral("暂无可播放音频"));
  bloc().skipToTrack(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc().currentIndex() == 0; }));
  settle(100);
  EXPECT_EQ(SnackBarMessenger::instance().revision(), before + 1) << "the same toast id again shows nothing";
  EXPECT_FALSE(pageState()->showShelfButton()) << "a track list has no shelf status";
  EXPECT_FALSE(find("playerHeaderShelf")->isVisible());

  // An album has a shelf status: the pill shows it, and a tap flips it.
  bloc().add(MusicPlayerInitializeEvent{QStringLiteral("song_album"), 401, 0, QStringLiteral("Nursery Rhymes"), {}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc().inBookshelf() >= 0; }, 10000));
  settle(100);
  const bool onShelf = bloc().inBookshelf() == 1;
  EXPECT_TRUE(find("playerHeaderShelf")->isVisible());
  EXPECT_EQ(text("playerHeaderShelfLabel"), onShelf ? "已在书架" : "加入书架");
  click(find("playerHeaderShelf"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc().inBookshelf() == (onShelf ? 0 : 1); }, 10000));
  settle(60);
  EXPECT_EQ(text("playerHeaderShelfLabel"), onShelf ? "加入书架" : "已在书架");
  saveScreenshot("music_player_album_1280x720");

  VersionLimitService::apply(nlohmann::ordered_json::parse(R"({"code":200,"result":{"isLimit":true}})"));
  bloc().toggleViewMode();
  settle(100);
  EXPECT_FALSE(find("playerHeaderShelf")->isVisible()) << "restricted mode hides the pill";
  expectNoWarnings();
}

TEST_F(MusicPlayerPageTest, AMembershipRefusalReplacesThePageOnceAndStopsPlayback) {
  mountAt(QSize(1280, 720));
  fake.overrideRoute("GET", "/v2/resource/audio/url",
                     [](const FakeRequest&) { return FakeResponse::fail(4001, QStringLiteral("需要会员权限")); });
  Track locked = song(4001);
  locked.audioUrl.reset();
  bloc().add(MusicPlayerInitializeFromTracksEvent{{locked}, 0, QStringLiteral("L"), true});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc().stateKind() == QLatin1String("membershipRequired"); }));

  auto opened = router().push(QStringLiteral("/audio-player"));  // the refusal is there at the start
  ASSERT_TRUE(QTest::qWaitFor([&] { return router().currentLocation() == QLatin1String("/membership-purchase"); }));
  // The refusal arrives once more as a change while the old page is on its way out.
  bloc().add(MusicPlayerInitializeFromTracksEvent{{locked}, 0, QStringLiteral("L"), true});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc().stateKind() == QLatin1String("membershipRequired") ||
                                           bloc().stateKind() == QLatin1String("initial"); }, 10000));
  settle(600);
  EXPECT_EQ(pushes.counts["/membership-purchase"], 1);
  EXPECT_EQ(stackSize(), 2u);

  router().pop();
  bloc().stop();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc().stateKind() == QLatin1String("initial"); }, 10000));
  settle();
  ASSERT_TRUE(openPage());
  EXPECT_EQ(pageState()->bodyKind(), "empty");
  bloc().add(MusicPlayerInitializeFromTracksEvent{{locked}, 0, QStringLiteral("L"), true});
  ASSERT_TRUE(QTest::qWaitFor([&] { return router().currentLocation() == QLatin1String("/membership-purchase"); }));
  settle(600);
  EXPECT_EQ(pushes.counts["/membership-purchase"], 2) << "the refusal as a change: one more replacement";
  EXPECT_EQ(bloc().stateKind(), "initial") << "playback was stopped";
  expectNoWarnings();
}

TEST_F(MusicPlayerPageTest, AStopClosesThePageWhenItCanGoBackElseShowsTheEmptyView) {
  mountAt(QSize(1280, 720));
  ASSERT_TRUE(playList(songs(2)));
  ASSERT_TRUE(openPage());
  ASSERT_EQ(stackSize(), 2u);
  bloc().stop();
  ASSERT_TRUE(QTest::qWaitFor([&] { return stackSize() == 1u; }, 10000));

  ASSERT_TRUE(playList(songs(2)));
  router().go(QStringLiteral("/audio-player"));
  settle();
  ASSERT_EQ(stackSize(), 1u);
  ASSERT_TRUE(waitKind("playing"));
  bloc().stop();
  ASSERT_TRUE(waitKind("empty"));
  EXPECT_EQ(text("musicPlayerEmptyTitle"), "暂无播放内容");
  EXPECT_EQ(stackSize(), 1u);
  expectNoWarnings();
}

TEST_F(MusicPlayerPageTest, ThePhoneCentreShrinksAndDisappearsInShortWindows) {
  mountAt(QSize(375, 600));
  ASSERT_TRUE(playList(songs(3)));
  ASSERT_TRUE(openPage());
  ASSERT_TRUE(find("musicPlayerPhoneLayout"));
  EXPECT_EQ(find("playerDisc")->width(), 256) << "375 × 600: 277.2 limited to 256";
  EXPECT_TRUE(find("playlistIconButton")) << "the phone layout offers the playlist";

  window->resize(375, 360);
  settle(200);
  QQuickItem* centre = find("playerCentreContent");
  ASSERT_TRUE(centre);
  EXPECT_FALSE(centre->isVisible()) << "109.2 is below 120";
  click(find("playerCentre"));
  settle(100);
  EXPECT_FALSE(bloc().lyricsViewMode()) << "no toggle without a centre";

  window->resize(375, 812);
  settle(200);
  click(find("playerDisc"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc().lyricsViewMode(); }));
  settle(200);
  saveScreenshot("music_player_lyrics_375x812");
  click(find("playerLyrics"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc().lyricsViewMode(); }));
  settle(200);
  saveScreenshot("music_player_playing_375x812");
  expectNoWarnings();
}

TEST_F(MusicPlayerPageTest, TimerAndSpeedDialogsSendTheirEventsAndTheSheetOpensOnce) {
  mountAt(QSize(375, 812));
  ASSERT_TRUE(playList(songs(12)));
  ASSERT_TRUE(openPage());
  const size_t base = stackSize();

  bloc().add(MusicPlayerSetSleepTimerEvent{1});
  bloc().add(MusicPlayerSleepTimerTickEvent{milliseconds(59500)});
  // The timer's own ticks run on: below a minute either way.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc().hasSleepTimer() && bloc().sleepTimerRemainingMs() < 60000; }));
  settle(60);
  openModal("timerButton", "sleepTimerDialog");
  ASSERT_EQ(stackSize(), base + 1);
  EXPECT_TRUE(find("timerCustomRadio")->property("checked").toBool()) << "a running timer selects 自定义";
  EXPECT_EQ(text("timerMinutesField"), "0");
  saveScreenshot("music_player_timer_dialog_375x812");
  click(find("timerConfirm"));
  settle(200);
  EXPECT_EQ(stackSize(), base + 1) << "0 minutes keeps the dialog open";
  find("timerMinutesField")->setProperty("text", "abc");
  click(find("timerConfirm"));
  settle(200);
  EXPECT_EQ(stackSize(), base + 1) << "not a number keeps it open";
  find("timerMinutesField")->setProperty("text", "2");
  click(find("timerConfirm"));
  settle(300);
  EXPECT_EQ(stackSize(), base);
  EXPECT_GE(bloc().sleepTimerRemainingMs(), 117000);
  EXPECT_LE(bloc().sleepTimerRemainingMs(), 120000);
  ASSERT_FALSE(mediaActions("timer").empty());
  EXPECT_EQ(mediaActions("timer").back().value("timer_minutes").toInt(), 2);

  openModal("timerButton", "sleepTimerDialog");
  click(find("timerNoLimitRow"));
  click(find("timerConfirm"));
  settle(300);
  EXPECT_EQ(stackSize(), base);
  EXPECT_FALSE(bloc().hasSleepTimer()) << "无限制 sends no minutes";
  EXPECT_EQ(mediaActions("timer").back().value("timer_minutes").toInt(), 0);

  openModal("speedButton", "speedDialog");
  QQuickItem* current = find("speedCell-1.0x");
  ASSERT_TRUE(current);
  EXPECT_TRUE(find("speedLabel", current)->property("font").value<QFont>().bold()) << "the speed in force";
  saveScreenshot("music_player_speed_dialog_375x812");
  click(current);
  settle(300);
  EXPECT_EQ(stackSize(), base) << "the current speed's cell still closes";
  ASSERT_EQ(mediaActions("speed").size(), 1u) << "and still sends";
  openModal("speedButton", "speedDialog");
  click(find("speedCell-1.5x"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc().playbackSpeed() == 1.5; }));
  settle(300);

  pageState()->openPlaylistSheet();
  pageState()->openPlaylistSheet();
  ASSERT_TRUE(QTest::qWaitFor([&] { return find("playlistSheet") != nullptr; }, 5000));
  waitStill(find("playlistSheet"));
  EXPECT_EQ(stackSize(), base + 1) << "a double tap opens one sheet";
  QQuickItem* sheet = find("playlistSheet");
  ASSERT_TRUE(sheet);
  EXPECT_LE(sheet->height(), 812 * 0.7 + 0.5) << "twelve tracks stop at 0.7 of the window";
  EXPECT_GT(sheet->height(), 500);
  EXPECT_EQ(text("playlistSheetCount"), "12 tracks");
  saveScreenshot("music_player_playlist_sheet_375x812");
  click(find("sheet-track-2"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc().currentIndex() == 2; }));
  settle(400);
  EXPECT_EQ(stackSize(), base) << "a track tap closes the sheet outside the queue";
  EXPECT_FALSE(pageState()->playlistSheetOpen());

  // Dragged down by its handle: a short drag springs back, a long one closes it.
  // The closed sheet must be gone first, or the wait below would watch it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return find("playlistSheet") == nullptr; }, 5000));
  openModal("playlistPill", "playlistSheet");
  sheet = find("playlistSheet");
  const qreal restingY = sheet->y();
  dragDown(find("playlistSheetHandle"), 60);
  // The spring back is animated, and a busy machine draws it slowly.
  EXPECT_TRUE(QTest::qWaitFor([&] { return sheet->y() == restingY; }, 5000)) << sheet->y() << " for " << restingY;
  settle(150);
  EXPECT_EQ(stackSize(), base + 1);
  dragDown(find("playlistSheetHandle"), sheet->height() / 2);
  settle(400);
  EXPECT_EQ(stackSize(), base) << "dragged past a third of its height";
  EXPECT_FALSE(pageState()->playlistSheetOpen());
  EXPECT_EQ(bloc().currentIndex(), 2) << "closing by a drag changes nothing";
  expectNoWarnings();
}

TEST_F(MusicPlayerPageTest, AnAlbumFromThePickerJoinsTheRecentQueueUnlessTheStateMovedOn) {
  mountAt(QSize(375, 812));
  ASSERT_TRUE(openPage(QVariant::fromValue(MusicPlayerPageParams::recentListening())));
  ASSERT_TRUE(waitKind("recentEmpty"));
  // The page stays under the picker: keep its state at hand.
  MusicPlayerPageState* state = pageState();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state->recentEmptyLoading(); }));
  EXPECT_EQ(text("recentEmptyTitle"), "暂无播放内容");
  saveScreenshot("music_player_recent_empty_375x812");
  const size_t base = stackSize();

  openModal("playlistPill", "playlistSheet");
  ASSERT_EQ(stackSize(), base + 1) << "the disabled controls still open the sheet";
  EXPECT_TRUE(find("sheetRecentQueue")->isVisible());
  click(find("recent-listening-add"));
  settle(500);
  ASSERT_EQ(stackSize(), base + 1) << "the sheet closed before the picker opened";
  EXPECT_EQ(router().currentLocation(), "/album-select");
  EXPECT_FALSE(state->playlistSheetOpen());

  const int pagesBefore = fake.requestCount(QStringLiteral("/v2/resource/getAlbumBooks"));
  router().pop(QVariant::fromValue(AlbumInfo{0, QStringLiteral("No id"), std::nullopt, QStringLiteral("song_album")}));
  settle();
  state->addRecentResources();
  settle();
  router().pop(QVariant::fromValue(AlbumInfo{401, QStringLiteral("Rhymes"), std::nullopt, QStringLiteral("song")}));
  settle();
  EXPECT_EQ(fake.requestCount(QStringLiteral("/v2/resource/getAlbumBooks")), pagesBefore) << "not albums: dropped";

  state->addRecentResources();
  state->addRecentResources();
  settle();
  ASSERT_EQ(stackSize(), base + 1) << "one picker at a time";
  router().pop(QVariant::fromValue(AlbumInfo{401, QStringLiteral("Nursery Rhymes"), std::nullopt,
                                             QStringLiteral("song_album")}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc().isRecentListening() && bloc().trackCount() > 0; }, 8000));
  ASSERT_TRUE(waitKind("playing"));
  EXPECT_EQ(fake.lastRequest(QStringLiteral("/v2/resource/getAlbumBooks"))->json()["albumId"], 401);

  state->addRecentResources();
  settle();
  ASSERT_EQ(router().currentLocation(), "/album-select");
  ASSERT_TRUE(playList(songs(2)));
  ASSERT_FALSE(bloc().isRecentListening());
  const int requests = fake.requestCount(QStringLiteral("/v2/resource/getAlbumBooks"));
  router().pop(QVariant::fromValue(AlbumInfo{402, QStringLiteral("More"), std::nullopt, QStringLiteral("song_album")}));
  settle(1500);
  EXPECT_EQ(fake.requestCount(QStringLiteral("/v2/resource/getAlbumBooks")), requests)
      << "the queue was left while picking: the album is dropped";
  EXPECT_FALSE(bloc().isRecentListening());
  expectNoWarnings();
}

// The page's views made alone in the window.
class MusicPlayerViewsTest : public test::RootViewFixture {
 protected:
  static std::vector<Track> queueTracks(int count) {
    std::vector<Track> tracks;
    for (int i = 0; i < count; ++i) {
      Track track;
      track.id = QString::number(4001 + i);
      track.title = QStringLiteral("Song %1").arg(i + 1);
      track.artist = i == 0 ? QStringLiteral("Ann") : QString();
      track.resourceType = QStringLiteral("song");
      tracks.push_back(track);
    }
    return tracks;
  }
  QString textOf(const char* objectName) {
    QQuickItem* item = find(QString::fromLatin1(objectName));
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
  }
};

TEST_F(MusicPlayerViewsTest, TheQueueSelectsDeletesAndKeepsItsIdentifiers) {
  mount(QSize(1280, 720));
  PlaylistTrackModel tracks;
  tracks.setTracks(queueTracks(3));
  QQuickItem* view = makeView(R"(
    Rectangle {
      color: "white"; width: 420; height: 640
      property var tracks: null
      property var removed: []
      property var tapped: []
      RecentListeningQueue {
        anchors.fill: parent
        tracks: parent.tracks
        currentIndex: 0
        isPlaying: false
        isLoadingRecentAlbums: true
        onRemoveRecentRequested: keys => parent.removed = parent.removed.concat([keys])
        onTrackTapped: index => parent.tapped = parent.tapped.concat([index])
      }
    })",
                          {{"tracks", QVariant::fromValue(&tracks)}});
  ASSERT_TRUE(view);
  EXPECT_EQ(textOf("recentTrackCount"), "3 首");
  // The list makes its rows when the frame is prepared, which a busy machine delays.
  ASSERT_TRUE(QTest::qWaitFor([&] { return find("recent-track-song:4001") && find("recent-track-song:4002"); }, 5000));
  EXPECT_EQ(find("playlistItemSubtitle", find("recent-track-song:4001"))->property("text").toString(),
            QStringLiteral("已暂停 · Ann")) << "the paused current row of the queue";
  EXPECT_EQ(find("recentLoadStatusText")->property("text").toString(), QStringLiteral("正在加载更多曲目…"));
  EXPECT_FALSE(find("recentRetry")->isVisible()) << "loading has no retry";

  click(find("recent-track-song:4002"));
  EXPECT_EQ(view->property("tapped").toList(), QVariantList{1});

  click(find("recent-listening-edit"));
  settle(60);
  click(find("recent-listening-select-all"));
  settle(60);
  EXPECT_EQ(find("recent-listening-select-all")->property("checkState").toInt(), int(Qt::Checked));
  tracks.setTracks(queueTracks(5));
  settle(60);
  EXPECT_EQ(textOf("recentSelectedCount"), "已选 5 首") << "a new page joins the select-all";
  click(find("recent-select-song:4005"));
  settle(60);
  EXPECT_EQ(find("recent-listening-select-all")->property("checkState").toInt(), int(Qt::PartiallyChecked));
  saveScreenshot("recent_queue_editing_1280x720");
  click(find("recent-listening-delete"));
  settle(60);
  const QVariantList removed = view->property("removed").toList();
  ASSERT_EQ(removed.size(), 1);
  EXPECT_EQ(removed[0].toStringList(), (QStringList{"song:4001", "song:4002", "song:4003", "song:4004"}));
  EXPECT_TRUE(find("recentQueueToast")->isVisible());
  EXPECT_EQ(find("recent-listening-select-all")->property("checkState").toInt(), int(Qt::Unchecked));
  tracks.setTracks({});
  settle(60);
  EXPECT_EQ(find("recent-listening-edit")->property("label").toString(), QStringLiteral("编辑"))
      << "an empty list leaves edit mode";
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(MusicPlayerViewsTest, TheLyricsKeepTheLineOfThePositionHighlightedInView) {
  mount(QSize(1280, 720));
  QString text;
  for (int i = 0; i < 20; ++i)
    text += QStringLiteral("[00:%1.00]Line %2\n").arg(1 + 3 * i, 2, 10, QLatin1Char('0')).arg(i);
  QQuickItem* view = makeView(R"(LyricsView { width: 360; height: 300 })", {{"lyrics", text}});
  ASSERT_TRUE(view);
  QQuickItem* list = find("lyricsList");
  ASSERT_TRUE(list);
  for (const int positionMs : {0, 8500, 31000, 58500, 30000}) {
    SCOPED_TRACE(positionMs);
    view->setProperty("positionMs", positionMs);
    settle(100);
    const int active = std::max(0, (positionMs - 1000) / 3000);
    ASSERT_EQ(view->property("activeIndex").toInt(), active);
    QQuickItem* line = nullptr;
    QRectF shown;
    // The list scrolls there with an animation, which a loaded machine draws late.
    (void)QTest::qWaitFor(
        [&] {
          line = find(QStringLiteral("lyricLine%1").arg(active));
          if (!line) return false;
          shown = line->mapRectToItem(list, QRectF(0, 0, line->width(), line->height()));
          return shown.top() >= 0 && shown.bottom() <= list->height();
        },
        5000);
    ASSERT_TRUE(line) << "the line of the position was never made";
    EXPECT_GE(shown.top(), 0) << "above the view";
    EXPECT_LE(shown.bottom(), list->height()) << "below the view";
    EXPECT_TRUE(line->property("active").toBool());
  }
  saveScreenshot("music_player_lyrics_follow_1280x720");
}

TEST_F(MusicPlayerViewsTest, TheDiscHoldsItsAngleWhilePausedAndTheSkeletonFollowsTheLayout) {
  mount(QSize(1280, 720));
  QQuickItem* disc = makeView(R"(RotatingDisc { size: 200; isPlaying: false })");
  ASSERT_TRUE(disc);
  settle(200);
  EXPECT_EQ(disc->property("turn").toDouble(), 0) << "built paused: angle 0";
  disc->setProperty("isPlaying", true);
  settle(400);
  const double turned = disc->property("turn").toDouble();
  EXPECT_GT(turned, 0);
  disc->setProperty("isPlaying", false);
  const double held = disc->property("turn").toDouble();
  settle(300);
  EXPECT_EQ(disc->property("turn").toDouble(), held) << "paused: the angle holds";
  disc->setProperty("isPlaying", true);
  settle(300);
  EXPECT_GT(disc->property("turn").toDouble(), held) << "and continues from it";
  delete disc;

  struct SkeletonCase {
    QSize size;
    bool disc;
    double diameter;
  };
  for (const SkeletonCase& c : {SkeletonCase{{375, 600}, true, 256}, SkeletonCase{{375, 360}, false, 0},
                                SkeletonCase{{1280, 720}, true, 280}, SkeletonCase{{1000, 260}, true, 120}}) {
    QQuickItem* skeleton = makeView(R"(MusicPlayerSkeleton {})",
                                {{"width", c.size.width()}, {"height", c.size.height()}});
    ASSERT_TRUE(skeleton);
    settle(100);
    QQuickItem* shape = find("skeletonDisc", skeleton);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->isVisible(), c.disc) << c.size.width() << "x" << c.size.height();
    if (c.disc) {
      EXPECT_EQ(shape->width(), c.diameter);
    }
    EXPECT_FALSE(find("skeletonSweep", shape)->isVisible()) << "2048 MB counts as low memory: no sweep";
    if (c.size == QSize(1280, 720)) {
      EXPECT_EQ(find("skeletonPlaylist", skeleton)->width(), 512);
      saveScreenshot("music_player_skeleton_1280x720");
    }
    delete skeleton;
  }
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

}  // namespace
}  // namespace lk
