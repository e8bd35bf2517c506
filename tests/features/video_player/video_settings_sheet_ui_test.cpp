// The video settings sheet on the app's router, offscreen at the desktop and
// the phone size: its labels and speed stop, choices taking effect at once,
// a subtitle choice closing it first, and the controls' hide timer resuming
// however it closes. The controller runs over scripted platform players.
#include "features/video_player/data/services/video_player_service.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "features/video_player/presentation/bloc/video_player_view_handlers.h"
#include "platform/storage/key_value_store.h"
#include "platform/time/clock.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/scripted_video_player.h"

#include <QTemporaryDir>

namespace lk {
namespace {

VideoDetail settingsSheetAlbum() {
  VideoDetail album;
  album.id = QStringLiteral("12");
  album.title = QStringLiteral("Forest Friends");
  std::vector<VideoEpisode> episodes;
  for (int i = 0; i < 3; ++i) {
    VideoEpisode episode;
    episode.id = QString::number(100 + i);
    episode.episodeNumber = i + 1;
    episode.title = QStringLiteral("Ep %1").arg(i + 1);
    episode.videoUrl = QStringLiteral("http://127.0.0.1:9/v/%1.mp4").arg(episode.id);
    episode.resourceType = QStringLiteral("video");
    episodes.push_back(episode);
  }
  album.availableSubtitles = {QStringLiteral("bilingual_subtitle"), QStringLiteral("dub_cn")};
  album.currentSubtitle = QStringLiteral("bilingual_subtitle");
  album.subtitleMap = {{QStringLiteral("bilingual_subtitle"), episodes}, {QStringLiteral("dub_cn"), episodes}};
  album.episodes = episodes;
  return album;
}

class VideoSettingsSheetTest : public test::RootViewFixture, public ::testing::WithParamInterface<QSize> {
 protected:
  void SetUp() override {
    mount(GetParam());
    Clock::setShared(&clock);
    service = std::make_shared<VideoPlayerService>(players.factory(), std::make_shared<test::TestWakeLock>());
    bloc = std::make_unique<VideoPlayerBloc>(nullptr, nullptr, nullptr, service, nullptr);
    handlers = std::make_unique<VideoPlayerViewHandlers>(bloc.get(), &router());
    bloc->add(VideoPlayerInitializeEvent{settingsSheetAlbum(), 0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return handlers->isPlaying() && handlers->showControls(); }));
  }
  void TearDown() override {
    handlers.reset();
    bloc.reset();
    service.reset();
    unmount();
    Clock::setShared(nullptr);
  }
  bool phone() const { return GetParam().width() < 768; }
  const VideoPlayerReadyState& ready() const { return std::get<VideoPlayerReadyState>(bloc->state()); }
  QQuickItem* openSheet() {
    handlers->toggleSettings();
    settle();
    return find(QStringLiteral("videoSettingsSheet"));
  }
  bool sheetOpen() { return router().stack().size() > 1; }
  // The controls hide 3 s after the timer resumed, and not while it is paused.
  void expectTimerPaused() {
    clock.advance(5000);
    QTest::qWait(20);
    EXPECT_TRUE(ready().showControls) << "the timer runs while the sheet is open";
  }
  void expectTimerResumed() {
    clock.advance(3000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ready().showControls; })) << "the timer did not resume";
    bloc->add(VideoPlayerToggleControlsEvent{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready().showControls; }));
  }
  QString textOf(QQuickItem* item) {
    for (QQuickItem* child : item->childItems())
      if (child->property("text").isValid()) return child->property("text").toString();
    return {};
  }

  ManualClock clock;
  test::ScriptedVideoPlayers players;
  std::shared_ptr<VideoPlayerService> service;
  std::unique_ptr<VideoPlayerBloc> bloc;
  std::unique_ptr<VideoPlayerViewHandlers> handlers;
};

TEST_P(VideoSettingsSheetTest, ShowsTheChoicesInItsForm) {
  bloc->add(VideoPlayerChangeSpeedEvent{1.1});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready().playbackSpeed == 1.1; }));
  QQuickItem* sheet = openSheet();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(find(QStringLiteral("speedBadge"))->property("text").toString(), QStringLiteral("1.1x"));
  EXPECT_EQ(find(QStringLiteral("speedSlider"))->property("value").toDouble(), 2.0) << "the 1.0 stop";
  EXPECT_EQ(textOf(find(QStringLiteral("subtitleChip-bilingual_subtitle"))), QStringLiteral("中英字幕"));
  EXPECT_EQ(textOf(find(QStringLiteral("subtitleChip-dub_cn"))), QStringLiteral("dub_cn"));
  EXPECT_TRUE(find(QStringLiteral("modeChip-0"))->property("selected").toBool());
  EXPECT_EQ(find(QStringLiteral("dragHandle"))->isVisible(), phone());
  QQuickItem* card = find(phone() ? QStringLiteral("adaptiveModalSheet") : QStringLiteral("adaptiveModalDialog"));
  ASSERT_TRUE(card);
  if (phone()) {
    EXPECT_EQ(card->width(), GetParam().width());
  } else {
    EXPECT_LE(card->width(), 500);
    EXPECT_LE(card->height(), GetParam().height() * 0.7 + 0.5);
  }
  saveScreenshot(QStringLiteral("video_settings_sheet_%1").arg(GetParam().width()));
  expectTimerPaused();
  click(find(QStringLiteral("confirmButton")));
  settle();
  EXPECT_FALSE(sheetOpen());
  expectTimerResumed();
}

TEST_P(VideoSettingsSheetTest, ChoicesActAtOnceAndCancelKeepsThem) {
  openSheet();
  click(find(QStringLiteral("modeChip-1")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready().playbackMode == VideoPlaybackMode::loopOne; }));
  EXPECT_TRUE(sheetOpen()) << "a mode chip keeps the sheet open";
  EXPECT_TRUE(find(QStringLiteral("modeChip-1"))->property("selected").toBool());
  click(find(QStringLiteral("cancelButton")));
  settle();
  EXPECT_FALSE(sheetOpen());
  EXPECT_EQ(ready().playbackMode, VideoPlaybackMode::loopOne) << "取消 undoes nothing";
  expectTimerResumed();
}

TEST_P(VideoSettingsSheetTest, ASubtitleChipClosesTheSheetBeforeTheSwitch) {
  openSheet();
  std::optional<bool> openAtSwitch;
  QObject::connect(bloc.get(), &VideoPlayerBloc::stateChanged, bloc.get(), [&] {
    const auto* state = std::get_if<VideoPlayerReadyState>(&bloc->state());
    if (state && state->videoDetail.currentSubtitle == QLatin1String("dub_cn") && !openAtSwitch)
      openAtSwitch = router().stack().back()->view && router().stack().size() > 1 &&
                     !router().stack().back()->view->property("dismissing").toBool();
  });
  click(find(QStringLiteral("subtitleChip-dub_cn")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return openAtSwitch.has_value() && handlers->isPlaying(); }));
  EXPECT_FALSE(*openAtSwitch);
  settle();
  EXPECT_FALSE(sheetOpen());
  expectTimerResumed();
}

TEST_P(VideoSettingsSheetTest, TheSheetsOwnDismissalResumesTheTimer) {
  openSheet();
  expectTimerPaused();
  if (phone()) {
    // The sheet's own dismissal: a tap on the barrier above it.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(GetParam().width() / 2, 20));
  } else {
    QTest::keyClick(window.get(), Qt::Key_Escape);
    router().pop();  // what a page's back does to the dialog
  }
  settle();
  EXPECT_FALSE(sheetOpen());
  expectTimerResumed();
}

INSTANTIATE_TEST_SUITE_P(Sizes, VideoSettingsSheetTest, ::testing::Values(QSize(1280, 720), QSize(375, 812)),
                         [](const auto& info) { return std::to_string(info.param.width()); });

}  // namespace
}  // namespace lk
