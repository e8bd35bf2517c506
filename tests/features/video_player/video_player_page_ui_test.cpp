// The video page on the app's router over the real app-wide controller, the
// fake service's albums and a scripted platform player: the layouts on both
// sides of 768, fullscreen with its window requests, back and Esc, leaving
// into the mini player and back, one page view per album, the membership
// redirect, the hand-off to ear training (covered midway, then completed),
// the word lookup from the transcript and the casting panel.
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/media_player/presentation/music_player_page_params.h"
#include "features/reading/presentation/reading_params.h"
#include "features/video_player/data/services/video_player_service.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "features/video_player/presentation/pages/video_player_page_state.h"
#include "lanternkit.h"
#include "platform/channel/method_channel.h"
#include "platform/media/mpv_render_context.h"
#include "platform/media/video_player.h"
#include "shared/widgets/modal_route_item.h"
#include "shared/widgets/snack_bar_messenger.h"
#include "tests/features/video_player/fake_casting.h"
#include "tests/support/analytics_events.h"
#include "tests/support/fake_service/sample/sample_books.h"
#include "tests/support/scripted_audio_handler.h"
#include "tests/support/scripted_video_player.h"
#include "tests/support/service_root_view_fixture.h"
#include "tests/support/test_helpers.h"
#include "tests/support/virtual_display.h"

#include <QSGRendererInterface>

#include <iostream>

namespace lk {
namespace {

// Word details by word; everything else is unknown.
class VideoPageWords : public WordDetailRepository {
 public:
  QStringList asked;
  QCoro::Task<WordDetailMap> getDetails(QStringList words, std::optional<int>, bool) override {
    asked << words;
    WordDetailMap out;
    for (const QString& word : words) {
      if (word != QLatin1String("rabbit")) continue;
      WordDetail detail;
      detail.word = QStringLiteral("Rabbit");
      out.push_back({QStringLiteral("Rabbit"), detail});
    }
    co_return out;
  }
  QCoro::Task<std::vector<WordDetail>> getRandomDetails(QSet<QString>, int) override { co_return {}; }
};

class VideoPlayerPageTest : public test::ServiceRootViewFixture {
 protected:
  void SetUp() override {
    ServiceRootViewFixture::SetUp();
    audio.install();
    service = std::make_shared<VideoPlayerService>(players.factory(), wakeLock);
    Lanternkit::setVideoPlayerServiceForTesting(service);
    windowChannels.setHandler(QStringLiteral("lk_desktop/window"),
                              [this](const MethodCall& call, std::shared_ptr<MethodReply> reply) {
                                if (call.method == QLatin1String("setFullscreen"))
                                  fullscreenCalls << call.argument.toBool();
                                reply->success();
                              });
    VideoPlayerPageState::setWindowChannelsForTesting(&windowChannels);
    analytics.install();
  }
  void TearDown() override {
    unmount();
    VideoPlayerPageState::setWindowChannelsForTesting(nullptr);
    Lanternkit::setVideoPlayerServiceForTesting(nullptr);
    Lanternkit::setVideoCastingRepositoryForTesting(nullptr);
    audio.uninstall();
    analytics.uninstall();
    service.reset();
    ServiceRootViewFixture::TearDown();
  }

  VideoPlayerBloc& bloc() { return Lanternkit::current()->videoPlayerBloc(); }
  const VideoPlayerReadyState* ready() { return std::get_if<VideoPlayerReadyState>(&bloc().state()); }
  VideoPlayerPageState* pageState() {
    QQuickItem* page = topPage();
    return page ? page->property("pageState").value<VideoPlayerPageState*>() : nullptr;
  }
  // Opens an album of the fake service as the app's senders do and waits until it plays.
  void openAlbum(qint64 id) {
    bloc().add(VideoPlayerInitializeFromApiEvent{QStringLiteral("video_album"), id, QStringLiteral("t"), std::nullopt});
    auto pushed = router().push(QStringLiteral("/video-player"));
    settle();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return pageState() && pageState()->bodyKind() == QLatin1String("ready") && ready() && ready()->isPlaying &&
                 pageState()->earTrainingEnabled();
        },
        // Alone this takes about 9 s under the sanitizers with software GL; the
        // whole suite beside it on two cores needs more.
        30000))
        << "the album did not open";
  }
  int pageViews() const { return analytics.resourcePageViews(QStringLiteral("video")); }
  QStringList stackLocations() {
    QStringList out;
    for (const auto& entry : router().stack()) out << entry->info.location;
    return out;
  }

  test::ScriptedAudioHandler audio;
  test::ScriptedVideoPlayers players;
  std::shared_ptr<test::TestWakeLock> wakeLock = std::make_shared<test::TestWakeLock>();
  std::shared_ptr<VideoPlayerService> service;
  MethodChannelRegistry windowChannels;
  test::AnalyticsRecorder analytics;
  QList<bool> fullscreenCalls;
};

class VideoPlayerPageLayoutTest : public VideoPlayerPageTest, public ::testing::WithParamInterface<QSize> {};
class VideoPlayerPageSizesTest : public VideoPlayerPageTest, public ::testing::WithParamInterface<QSize> {};

// 磨耳朵 opened from the home while the video floats there: its empty queue
// stays when the video moves on to its next episode (into playing again), and
// its 添加资源 opens the album picker over it.
TEST_P(VideoPlayerPageSizesTest, TheEmptyQueuesPickerOpensWhileTheMiniPlayerFloats) {
  const QSize size = GetParam();
  mount(size);
  openAlbum(501);
  router().pop();
  settle();
  QQuickItem* box = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (box = find(QStringLiteral("miniVideoPlayerBox"))) && box->isVisible(); }));
  QQuickItem* entry = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (entry = find(QStringLiteral("bookshelf-entry-listening"))) && entry->isVisible(); }, 10000));
  click(entry);
  settle();
  QQuickItem* add = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (add = find(QStringLiteral("recent-listening-empty-add"))) && add->isVisible(); }, 10000));
  players.last()->reachEnd();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->currentEpisodeIndex == 1 && ready()->isPlaying; }, 10000));
  settle(300);
  ASSERT_EQ(stackLocations(), (QStringList{"/", "/audio-player"})) << "磨耳朵 closed when the next episode started";
  ASSERT_TRUE(QTest::qWaitFor([&] { return (add = find(QStringLiteral("recent-listening-empty-add"))) && add->isVisible(); }));
  click(add);
  settle(500);
  EXPECT_EQ(stackLocations(), (QStringList{"/", "/audio-player", "/album-select"}));
  saveScreenshot(QStringLiteral("video_mini_player_album_picker_%1x%2").arg(size.width()).arg(size.height()));
  EXPECT_TRUE(ready() && ready()->isPlaying) << "the video goes on under the pages";
}

// The ⚙ sheet opened near the end of an episode stays while the next one
// starts; a tap while it closes ends on its barrier, not on the controls.
TEST_P(VideoPlayerPageSizesTest, TheSettingsSheetStaysOverAnEpisodesEndAndTakesTapsWhileClosing) {
  const QSize size = GetParam();
  mount(size);
  openAlbum(501);
  click(find(QStringLiteral("videoSettingsButton")));
  QQuickItem* sheet = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (sheet = find(QStringLiteral("videoSettingsSheet"))) != nullptr; }));
  settle();
  QPointer<ModalRouteItem> route = ModalRouteItem::nearest(sheet);
  ASSERT_TRUE(route);
  players.last()->reachEnd();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->currentEpisodeIndex == 1 && ready()->isPlaying; }, 10000));
  settle();
  ASSERT_TRUE(route) << "the sheet went with the episode";
  EXPECT_FALSE(route->dismissing());
  EXPECT_EQ(stackLocations().size(), 3);
  click(find(QStringLiteral("confirmButton")));
  settle();
  saveScreenshot(QStringLiteral("video_settings_after_episode_end_%1x%2").arg(size.width()).arg(size.height()));

  // The controls under the barrier (at 1280 the full-screen button lies under the card).
  for (const char* control : {"video_fullscreen_button", "video_back_button"}) {
    SCOPED_TRACE(control);
    QQuickItem* item = find(QString::fromLatin1(control));
    ASSERT_TRUE(item && item->isVisible());
    const QPoint point = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    click(find(QStringLiteral("videoSettingsButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sheet = find(QStringLiteral("videoSettingsSheet"))) != nullptr; }));
    settle();
    route = ModalRouteItem::nearest(sheet);
    ASSERT_TRUE(route);
    route->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !route || route->dismissing(); }));
    ASSERT_TRUE(route) << "the sheet closed before the tap could be tried";
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, point);
    settle();
    EXPECT_FALSE(pageState() && pageState()->isFullscreen()) << "the tap reached the full-screen button";
    EXPECT_EQ(stackLocations(), (QStringList{"/", "/video-player"})) << "the tap reached the back button";
  }
  EXPECT_TRUE(fullscreenCalls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, VideoPlayerPageSizesTest, ::testing::Values(QSize(1280, 720), QSize(375, 812)),
                         [](const auto& info) { return std::to_string(info.param.width()); });

TEST_P(VideoPlayerPageLayoutTest, ChoosesTheLayoutByWidth) {
  const QSize size = GetParam();
  mount(size);
  openAlbum(501);
  const bool wide = size.width() >= 768;
  EXPECT_EQ(find(QStringLiteral("videoWideLayout")) != nullptr, wide);
  EXPECT_EQ(find(QStringLiteral("videoNarrowLayout")) != nullptr, !wide);
  EXPECT_EQ(find(QStringLiteral("episodeGridPanel")) != nullptr, wide);
  QQuickItem* view = find(QStringLiteral("videoPlayerView"));
  ASSERT_TRUE(view);
  EXPECT_NEAR(view->width(), wide ? size.width() / 2.0 : size.width(), 1);
  EXPECT_NEAR(view->height(), view->width() * 9 / 16, 1);
  EXPECT_TRUE(find(QStringLiteral("video_ear_training_button"))->isVisible());
  EXPECT_EQ(pageState()->episodes().size(), 3);
  saveScreenshot(QStringLiteral("video_player_page_%1x%2").arg(size.width()).arg(size.height()));
  // The transcript tab.
  pageState()->selectTab(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("videoLyricLine-0")) != nullptr; }, 10000));
  saveScreenshot(QStringLiteral("video_player_lyrics_%1x%2").arg(size.width()).arg(size.height()));
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, VideoPlayerPageLayoutTest,
                         ::testing::Values(QSize(375, 812), QSize(767, 800), QSize(768, 800), QSize(1280, 720)));

TEST_F(VideoPlayerPageTest, FullscreenBackAndEscThenTheMiniPlayerAndBack) {
  mount(QSize(1280, 720));
  openAlbum(501);
  VideoPlayerPageState* state = pageState();
  state->toggleFullscreen();
  ASSERT_TRUE(QTest::qWaitFor([&] { return state->isFullscreen(); }));
  EXPECT_EQ(fullscreenCalls, QList<bool>({true}));
  settle(100);
  saveScreenshot(QStringLiteral("video_player_fullscreen_1280x720"));

  QTest::keyClick(window.get(), Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isFullscreen(); }));
  EXPECT_EQ(fullscreenCalls, QList<bool>({true, false}));
  QTest::keyClick(window.get(), Qt::Key_Escape);
  QTest::qWait(50);
  EXPECT_EQ(fullscreenCalls, QList<bool>({true, false})) << "Esc outside fullscreen is not the page's";
  EXPECT_EQ(pageState(), state);

  // Back in fullscreen only leaves fullscreen; the next back closes the page.
  state->toggleFullscreen();
  ASSERT_TRUE(QTest::qWaitFor([&] { return state->isFullscreen(); }));
  router().pop();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isFullscreen(); }));
  EXPECT_EQ(pageState(), state);
  EXPECT_EQ(fullscreenCalls, QList<bool>({true, false, true, false}));
  router().pop();
  settle();
  EXPECT_EQ(router().stack().size(), 1u);
  ASSERT_TRUE(ready()) << "the video keeps playing after the page";
  EXPECT_TRUE(ready()->isPlaying);

  // Over the tabs in the mini player; a tap opens the page again.
  QQuickItem* box = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (box = find(QStringLiteral("miniVideoPlayerBox"))) && box->isVisible(); }));
  EXPECT_NEAR(box->y(), 720 - 90 - 92 - 16 - 6, 1);
  saveScreenshot(QStringLiteral("video_mini_player_1280x720"));
  click(find(QStringLiteral("miniVideoPicture")));
  settle();
  ASSERT_TRUE(QTest::qWaitFor([&] { return pageState() && pageState()->bodyKind() == QLatin1String("ready"); }));
  EXPECT_EQ(router().currentLocation(), QStringLiteral("/video-player"));
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(VideoPlayerPageTest, TheCastingPanelsStatusAndPills) {
  auto casting = std::make_shared<video_test::FakeCasting>();
  Lanternkit::setVideoCastingRepositoryForTesting(casting);
  mount(QSize(375, 812));
  openAlbum(501);
  bloc().add(VideoPlayerStartCastingEvent{video_test::castingTestDevice()});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !casting->calls.filter(QStringLiteral("load ")).isEmpty(); }));
  // Made while casting, gone after it.
  QPointer<QQuickItem> panel;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    panel = find(QStringLiteral("videoCastingPanel"));
    return panel && panel->isVisible();
  }));
  const auto shown = [&](const QString& name) {
    QQuickItem* item = find(name);
    return item && item->isVisible();
  };
  const auto statusText = [&] { return find(QStringLiteral("videoCastingStatus"))->property("text").toString(); };
  // Connecting: the device, the status line, no retry; 选集 on a phone.
  EXPECT_TRUE(shown(QStringLiteral("videoCastingStatus")));
  EXPECT_EQ(statusText(), QStringLiteral("正在连接电视…"));
  EXPECT_FALSE(shown(QStringLiteral("videoCastingPill_retry")));
  EXPECT_TRUE(shown(QStringLiteral("videoCastingPill_stop")));
  EXPECT_TRUE(shown(QStringLiteral("videoCastingPill_episodes")));

  // The renderer fails: its error and 重试当前集, which loads the current episode again.
  CastSession failed = casting->session;
  failed.loading = false;
  failed.error = QStringLiteral("电视没有响应");
  casting->publish(failed);
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(QStringLiteral("videoCastingPill_retry")); }));
  EXPECT_EQ(statusText(), QStringLiteral("电视没有响应"));
  settle(50);
  // The three pills in one row, the panel inside the picture's box.
  const auto sceneY = [&](const QString& name) { return find(name)->mapToScene(QPointF(0, 0)).y(); };
  EXPECT_EQ(sceneY(QStringLiteral("videoCastingPill_retry")), sceneY(QStringLiteral("videoCastingPill_stop")));
  EXPECT_EQ(sceneY(QStringLiteral("videoCastingPill_retry")), sceneY(QStringLiteral("videoCastingPill_episodes")));
  QQuickItem* box = find(QStringLiteral("videoPlayerView"));
  const QRectF boxRect = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
  EXPECT_TRUE(boxRect.contains(panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()))));
  saveScreenshot(QStringLiteral("video_casting_panel_375x812"));
  const QString mediaId = casting->session.mediaId.value_or(QString());
  casting->calls.clear();
  click(find(QStringLiteral("videoCastingPill_retry")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return casting->calls.contains(QStringLiteral("prepare ") + mediaId); }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(QStringLiteral("videoCastingPill_retry")); }))
      << "a new session has no error";

  // 选集 opens the episodes sheet; 退出投屏 gives the picture back to the local player.
  click(find(QStringLiteral("videoCastingPill_episodes")));
  ASSERT_TRUE(QTest::qWaitFor([&] {
    QQuickItem* sheet = find(QStringLiteral("episodesBottomSheet"));
    return sheet && sheet->isVisible();
  }));
  click(find(QStringLiteral("episodesSheetClose")));
  settle();
  click(find(QStringLiteral("videoCastingPill_stop")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && !ready()->isCasting; }));
  EXPECT_TRUE(casting->calls.contains(QStringLiteral("stop 1")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !panel || !panel->isVisible(); }));
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

// Ear training during a cast: the casting controller ends the cast (without
// local take-over) before the audio player takes the album.
TEST_F(VideoPlayerPageTest, EarTrainingDuringACastStopsTheCastFirst) {
  auto casting = std::make_shared<video_test::FakeCasting>();
  Lanternkit::setVideoCastingRepositoryForTesting(casting);
  mount(QSize(1280, 720));
  ASSERT_TRUE(Lanternkit::current()->dlnaBloc()) << "made where a casting repository exists";
  openAlbum(501);
  bloc().add(VideoPlayerStartCastingEvent{video_test::castingTestDevice()});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !casting->calls.filter(QStringLiteral("load ")).isEmpty(); }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->isCasting; }));
  settle(100);
  casting->calls.clear();
  pageState()->startEarTraining();
  ASSERT_TRUE(QTest::qWaitFor([&] { return router().currentLocation() == QLatin1String("/audio-player"); }, 10000));
  EXPECT_TRUE(casting->calls.contains(QStringLiteral("stop 0"))) << casting->calls.join(", ").toStdString();
  EXPECT_FALSE(Lanternkit::current()->dlnaBloc()->hasDevice());
}

// A book without pages opens its video under the book's own identity; the
// same playlist opened again leaves the playing album alone.
TEST_F(VideoPlayerPageTest, ABooksVideoKeepsPlayingWhenItsPlaylistIsOpenedAgain) {
  mount(QSize(1280, 720));
  auto reading = router().push(QStringLiteral("/reading"),
                               QVariant::fromValue(ReadingParams{test::SampleBooks::kVideoBookId, std::nullopt}));
  const QString album = QStringLiteral("picture_book:%1").arg(test::SampleBooks::kVideoBookId);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return router().currentLocation() == QLatin1String("/video-player") && ready() && ready()->isPlaying; },
      10000));
  EXPECT_EQ(ready()->videoDetail.id, album);
  EXPECT_TRUE(ready()->skipMiniPlayer);
  const std::size_t opened = players.made.size();

  const QVariantList episodes{QVariantMap{{"id", "1"}, {"title", "t"}, {"videoUrl", "http://127.0.0.1:9/v.mp4"}}};
  const QVariantMap again{{"playlist", QVariantList{QVariantMap{{"id", album}, {"episodes", episodes}}}},
                          {"skipMiniPlayer", true}};
  auto reopened = router().push(QStringLiteral("/video-player"), again);
  settle(200);
  EXPECT_EQ(players.made.size(), opened) << "the album already playing is not opened again";
  ASSERT_TRUE(ready());
  EXPECT_TRUE(ready()->isPlaying);
  EXPECT_EQ(ready()->videoDetail.id, album);
}

// A book's video has no mini player: left while it still opens, it never
// plays behind the reader once the opening completes.
TEST_F(VideoPlayerPageTest, ABooksVideoLeftWhileOpeningNeverPlays) {
  players.holdOpens = true;
  mount(QSize(1280, 720));
  auto reading = router().push(QStringLiteral("/reading"),
                               QVariant::fromValue(ReadingParams{test::SampleBooks::kVideoBookId, std::nullopt}));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return router().currentLocation() == QLatin1String("/video-player") && players.last() && pageState(); },
      10000));
  const QPointer<test::ScriptedVideoPlayer> opening = players.last();
  ASSERT_FALSE(ready()) << "still opening";
  router().pop();
  settle(100);
  if (opening) opening->open();  // the opening completes after the page went
  ASSERT_TRUE(QTest::qWaitFor([&] { return router().currentLocation() == QLatin1String("/"); }, 10000))
      << "the reader goes with its video";
  settle(300);
  EXPECT_FALSE(players.log.contains(QStringLiteral("play"))) << players.log.join(", ").toStdString();
  EXPECT_FALSE(ready() && ready()->isPlaying);
  EXPECT_EQ(service->controller(), nullptr);
  EXPECT_FALSE(wakeLock->isEnabled());
}

TEST_F(VideoPlayerPageTest, OnePageViewPerAlbumAndTheMembershipRedirect) {
  mount(QSize(1280, 720));
  EXPECT_EQ(Lanternkit::current()->dlnaBloc(), nullptr) << "the app has no casting repository";
  openAlbum(501);
  const int afterOpening = pageViews();
  EXPECT_EQ(afterOpening, 1);
  pageState()->selectEpisode(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->currentEpisodeIndex == 1 && ready()->isPlaying; }));
  QTest::qWait(50);
  EXPECT_EQ(pageViews(), 1) << "an episode switch is no new view";

  // A recommendation replaces the page with another album's.
  // An album's recommendations are other albums.
  const auto recommendedIds = [this] {
    QStringList ids;
    for (const QVariant& card : pageState()->recommendations()) ids << card.toMap().value("id").toString();
    return ids;
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pageState()->recommendations().isEmpty(); }, 10000));
  EXPECT_FALSE(recommendedIds().contains(QStringLiteral("501"))) << recommendedIds().join(' ').toStdString();
  const int other = int(recommendedIds().indexOf(QStringLiteral("502")));
  ASSERT_GE(other, 0);
  pageState()->openRecommendation(other);
  settle();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->videoDetail.id == QLatin1String("502") && pageState(); }, 10000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pageState()->recommendations().isEmpty(); }, 10000));
  EXPECT_EQ(recommendedIds(), (QStringList{"501", "503", "504", "505"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return pageViews() == 2; })) << pageViews();
  QTest::qWait(100);
  EXPECT_EQ(pageViews(), 2) << "the replaced page counts no view of the new album";
  EXPECT_EQ(router().stack().size(), 2u) << "replaced, not pushed";

  // The members-only album: stop, then the membership page in this page's place.
  bloc().add(VideoPlayerInitializeFromApiEvent{QStringLiteral("video_album"), 505, QStringLiteral("t"), std::nullopt});
  ASSERT_TRUE(QTest::qWaitFor([&] { return router().currentLocation() == QLatin1String("/membership-purchase"); }, 10000));
  EXPECT_EQ(router().stack().size(), 2u);
  EXPECT_TRUE(std::holds_alternative<VideoPlayerInitialState>(bloc().state()));
}

// The episode after the first is for members only, refused when the first ends.
TEST_F(VideoPlayerPageTest, ARefusalMetUnderASheetOrInTheMiniPlayerLeavesNoTrap) {
  mount(QSize(1280, 720));
  bool refusing = false;
  const test::FakeAsyncHandler served =
      *fake.routes().find(QStringLiteral("GET"), QStringLiteral("/v2/resource/video/url"));
  fake.overrideRouteAsync(QStringLiteral("GET"), QStringLiteral("/v2/resource/video/url"),
                          [&](const test::FakeRequest& request, test::FakeResponder respond) {
                            if (refusing)
                              respond(test::FakeResponse::fail(4001, QStringLiteral("需要会员权限")));
                            else
                              served(request, std::move(respond));
                          });
  const auto endEpisode = [this] {
    ASSERT_TRUE(players.last());
    players.last()->reachEnd();
  };

  // Under the episodes sheet: the membership page comes once the sheet is gone.
  openAlbum(501);
  pageState()->showEpisodesSheet();
  ASSERT_TRUE(QTest::qWaitFor([&] { return router().stack().size() == 3u; }, 5000));
  refusing = true;
  endEpisode();
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<VideoPlayerInitialState>(bloc().state()); }, 10000));
  settle();
  EXPECT_EQ(router().stack().size(), 3u) << "the sheet stays until it is closed";
  router().pop();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return router().currentLocation() == QLatin1String("/membership-purchase"); }, 5000));
  EXPECT_EQ(router().stack().size(), 2u);
  router().pop();
  settle();
  ASSERT_EQ(router().stack().size(), 1u);

  // In the mini player: the ended player and the wake lock go at once.
  refusing = false;
  openAlbum(501);
  router().pop();
  QQuickItem* box = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (box = find(QStringLiteral("miniVideoPlayerBox"))) && box->isVisible(); }));
  EXPECT_TRUE(wakeLock->isEnabled());
  refusing = true;
  endEpisode();
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<VideoPlayerInitialState>(bloc().state()); }, 10000));
  EXPECT_EQ(service->controller(), nullptr) << "the ended player stays";
  EXPECT_FALSE(wakeLock->isEnabled());
  EXPECT_EQ(router().stack().size(), 1u);
}

TEST_F(VideoPlayerPageTest, EarTrainingCoveredMidwayIsCancelledThenHandsOver) {
  mount(QSize(1280, 720));
  openAlbum(501);
  VideoPlayerPageState* state = pageState();
  // The player answers the pause within the request; the page is covered by then.
  auto covering = router().push(QStringLiteral("/login"));
  QStringList labels;
  QObject::connect(state, &VideoPlayerPageState::flagsChanged, state, [&] { labels << state->earTrainingLabel(); });
  state->startEarTraining();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state->switchingToEarTraining(); }, 10000));
  EXPECT_TRUE(labels.contains(QStringLiteral("切换中…")));
  EXPECT_EQ(router().currentLocation(), QStringLiteral("/login")) << "nothing navigates";
  ASSERT_TRUE(ready()) << "the hand-off was cancelled, the video stays";
  EXPECT_FALSE(ready()->isPlaying);
  router().pop();
  settle();

  state->startEarTraining();
  ASSERT_TRUE(QTest::qWaitFor([&] { return router().currentLocation() == QLatin1String("/audio-player"); }, 10000));
  EXPECT_EQ(stackLocations(), QStringList({QStringLiteral("/"), QStringLiteral("/audio-player")}));
  EXPECT_TRUE(std::holds_alternative<VideoPlayerInitialState>(bloc().state()));
  MusicPlayerBloc& music = Lanternkit::current()->musicPlayerBloc();
  ASSERT_TRUE(QTest::qWaitFor([&] { return music.trackCount() == 3; }, 10000));
}

TEST_F(VideoPlayerPageTest, AWordIsLookedUpNormalisedAndPlaybackResumes) {
  mount(QSize(1280, 720));
  openAlbum(501);
  auto words = std::make_shared<VideoPageWords>();
  VideoPlayerPageState::Collaborators deps;
  deps.router = &router();
  deps.video = &bloc();
  deps.words = words;
  deps.channels = &windowChannels;
  VideoPlayerPageState state(nullptr, deps);

  // Found: the sheet shows while the video is paused, and it plays again after.
  auto lookup = state.runWordLookup(QStringLiteral("\u201cRabbit,\u201d"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return router().stack().size() == 3u; }, 10000)) << "the word sheet";
  EXPECT_EQ(words->asked, QStringList({QStringLiteral("rabbit")}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ready()->isPlaying; })) << "paused while the sheet shows";
  state.wordTapped(QStringLiteral("again"));  // ignored while the first runs
  router().pop();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready()->isPlaying; }, 10000));
  EXPECT_EQ(words->asked.size(), 1);

  // Not found: the notice, and playback resumes.
  test::await(state.runWordLookup(QStringLiteral("Fox!")));
  EXPECT_EQ(SnackBarMessenger::instance().text(), QStringLiteral("暂无该单词详情"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return ready()->isPlaying; }));

  // Paused before the tap: not started afterwards.
  bloc().add(VideoPlayerPauseEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ready()->isPlaying; }));
  test::await(state.runWordLookup(QStringLiteral("fox")));
  QTest::qWait(50);
  EXPECT_FALSE(ready()->isPlaying);
  // Only punctuation: nothing is asked.
  test::await(state.runWordLookup(QStringLiteral("...")));
  EXPECT_EQ(words->asked.size(), 3);
}

// The picture in the page and then in the mini player, with the real libmpv player.
TEST_F(VideoPlayerPageTest, ThePictureInThePageAndTheMiniPlayer) {
  if (!qEnvironmentVariableIsSet("LK_VIDEO_PAGE_CHILD")) {
    test::runOnVirtualDisplay(QStringLiteral("VideoPlayerPageTest.ThePictureInThePageAndTheMiniPlayer"),
                              "LK_VIDEO_PAGE_CHILD", 240000, QStringLiteral("screenshot:"));
    return;
  }
  QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
  service = std::make_shared<VideoPlayerService>();
  Lanternkit::setVideoPlayerServiceForTesting(service);
  // Whether the window shows a picture (not black) at `point` of `item`; the
  // clip may already rest on its last frame, so the wait is for the picture,
  // not for a count of frames.
  const auto showsPicture = [&](QQuickItem* item, QPointF point) {
    const QImage shot = window->grabWindow();
    const QColor colour = shot.pixelColor((item->mapToScene(point) * shot.devicePixelRatio()).toPoint());
    return colour.red() + colour.green() + colour.blue() > 60;
  };
  for (const QSize size : {QSize(375, 812), QSize(1280, 720)}) {
    mount(size);
    ASSERT_EQ(window->rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
    // The engine has its picture's output before its source loads, also on the
    // first opening, before any picture item was in the window: when the ready
    // state comes (the page's picture not built yet), its render context exists.
    std::optional<bool> outputAtReady;
    const QMetaObject::Connection watch = QObject::connect(&bloc(), &VideoPlayerBloc::stateChanged, [&] {
      const auto* state = ready();
      if (outputAtReady || !state || !state->controller) return;
      outputAtReady = MpvRenderContext::find(qobject_cast<VideoPlayer*>(state->controller.data())) != nullptr;
    });
    openAlbum(501);
    QObject::disconnect(watch);
    EXPECT_EQ(outputAtReady, std::optional<bool>(true)) << "the engine opened without its render context";
    QQuickItem* picture = find(QStringLiteral("videoPicture"));
    ASSERT_TRUE(picture);
    const QPointF upper(picture->width() / 2, picture->height() * 0.25);
    EXPECT_TRUE(QTest::qWaitFor([&] { return picture->property("framesDrawn").toInt() > 0 && showsPicture(picture, upper); },
                                20000))
        << "the picture is black " << picture->property("framesDrawn").toInt() << " " << ready()->isPlaying << " "
        << ready()->currentEpisodeIndex;
    const QString name = QStringLiteral("video_player_picture_%1x%2").arg(size.width()).arg(size.height());
    saveScreenshot(name);
    std::cout << "screenshot: " << name.toStdString() << std::endl;
    // Back: the video goes on in the mini player over the tabs.
    router().pop();
    settle();
    QQuickItem* box = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (box = find(QStringLiteral("miniVideoPlayerBox"))) && box->isVisible(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsPicture(box, QPointF(83, 51)); }, 20000)) << "the mini player is black";
    const QString mini = QStringLiteral("video_mini_player_picture_%1x%2").arg(size.width()).arg(size.height());
    saveScreenshot(mini);
    std::cout << "screenshot: " << mini.toStdString() << std::endl;
    bloc().add(VideoPlayerStopEvent{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<VideoPlayerInitialState>(bloc().state()); }, 10000));
    unmount();
  }
}

}  // namespace
}  // namespace lk
