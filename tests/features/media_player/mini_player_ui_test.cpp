// The mini player over the main scaffold with the real audio engine (null
// output) playing the fake service's sample song: its home corner, the snap to
// the nearer side, the vertical clamp, the reset after a resize, and what its
// controls send, a dialog's barrier darkening it like the page; then the
// page's transport controls and progress bar on their own: the gap, the
// disabled form, one seek per drag.
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "shared/widgets/confirmation_dialogs.h"
#include "tests/support/api_clients.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"
#include "tests/support/virtual_display.h"

#include <QQmlComponent>
#include <QTemporaryDir>

#include <iostream>
#include <memory>

namespace lk {
namespace {

class MiniPlayerViewTest : public test::RootViewFixture {
 protected:
  void SetUp() override {
    qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
    ASSERT_TRUE(fake.start());
    test::installApiClients(fake.baseUrl());
  }
  MusicPlayerBloc* bloc() { return scaffold() ? scaffold()->musicPlayer() : nullptr; }
  bool playSong() {
    Track track;
    track.id = QStringLiteral("4001");
    track.title = QStringLiteral("Twinkle");
    track.audioUrl = fake.url(QStringLiteral("/sample/audio/song_4001.wav"));
    track.coverUrl = fake.url(QStringLiteral("/sample/covers/song_4001.png"));
    bloc()->add(MusicPlayerInitializeFromTracksEvent{{track}, 0, QStringLiteral("L"), true});
    // On a virtual display the software renderer shares the thread that serves the song, so on a
    // busy machine the song can take well over ten seconds to start.
    const bool shown = QTest::qWaitFor([&] { return bloc()->isPlaying() && find("miniPlayerBox"); }, 30000);
    if (!shown) {
      QStringList asked;
      for (const auto& request : fake.requests()) asked << request.path;
      ADD_FAILURE() << "after 30 s: playing state " << bloc()->hasPlayingState() << ", playing " << bloc()->isPlaying()
                    << ", mini player " << bool(find("miniPlayerBox")) << ", asked " << asked.join(u' ').toStdString();
    }
    return shown;
  }
  QPointF boxPosition() {
    QQuickItem* box = find("miniPlayerBox");
    return box ? box->mapToItem(box->parentItem()->parentItem(), QPointF(0, 0)) : QPointF(-1, -1);
  }
  // Drags the pill by (dx, dy) in small steps and lets go.
  void drag(double dx, double dy) {
    QQuickItem* body = find("miniPlayerBody");
    ASSERT_TRUE(body);
    const QPoint start = body->mapToScene(QPointF(20, 24)).toPoint();
    QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, start);
    const int steps = 10;
    for (int i = 1; i <= steps; ++i)
      QTest::mouseMove(window.get(), start + QPoint(int(dx * i / steps), int(dy * i / steps)), 5);
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier,
                        start + QPoint(int(dx), int(dy)), 5);
    settle(60);
  }

  QTemporaryDir data;
  test::FakeService fake;
};

TEST_F(MiniPlayerViewTest, SitsAtItsHomeSnapsToTheNearerSideAndSendsItsEvents) {
  mount(QSize(1280, 720));
  ASSERT_TRUE(bloc());
  EXPECT_FALSE(find("miniPlayerBox")) << "no list, no mini player";
  ASSERT_TRUE(playSong());
  settle(200);
  EXPECT_EQ(boxPosition(), QPointF(0, 558));
  saveScreenshot("mini_player_1280x720");

  drag(595, -100);
  EXPECT_EQ(boxPosition(), QPointF(0, 458)) << "body centre at 639 goes left";
  drag(596, 0);
  EXPECT_EQ(boxPosition(), QPointF(1186, 458)) << "at 640 it goes right";
  drag(-300, -480);
  EXPECT_EQ(boxPosition(), QPointF(1186, 16)) << "clamped below the top";
  drag(0, 650);
  EXPECT_EQ(boxPosition().y(), 558) << "clamped at the home height";

  drag(-600, -200);
  window->resize(1000, 700);
  // The tab page behind lays itself out again first, which takes a while on a busy machine.
  EXPECT_TRUE(QTest::qWaitFor([&] { return boxPosition() == QPointF(0, 538); }, 5000))
      << "a resize sends it home, not " << boxPosition().y();
  window->resize(1280, 720);
  settle(150);

  click(find("miniPlayerPlayPause"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc()->isPlaying(); }));
  EXPECT_EQ(router().stack().size(), 1u) << "play/pause opens nothing";
  click(find("miniPlayerPlayPause"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc()->isPlaying(); }));

  click(find("miniPlayerBody"));
  settle(100);
  EXPECT_EQ(router().currentLocation(), "/audio-player");
  router().pop();
  settle();

  click(find("miniPlayerClose"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc()->hasPlayingState(); }));
  settle(60);
  EXPECT_FALSE(find("miniPlayerBox"));
  EXPECT_EQ(router().stack().size(), 1u) << "close opens nothing";
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(MiniPlayerViewTest, ShowsOverThePhoneLayoutWithoutWarnings) {
  mount(QSize(375, 812));
  ASSERT_TRUE(playSong());
  settle(200);
  EXPECT_EQ(boxPosition(), QPointF(0, 650));
  saveScreenshot("mini_player_375x812");
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

// A dialog's barrier darkens the mini player, the docked bar and the page alike:
// each spot keeps about 40 % of its brightness (black at 60 % over it). Drawn on
// a virtual X display, where the scene graph has OpenGL and the floating bar's
// blur as in the program.
TEST_F(MiniPlayerViewTest, ADialogsBarrierCoversTheMiniPlayer) {
  if (!qEnvironmentVariableIsSet("LK_MINI_PLAYER_DIALOG_CHILD")) {
    test::runOnVirtualDisplay(QStringLiteral("MiniPlayerViewTest.ADialogsBarrierCoversTheMiniPlayer"),
                              "LK_MINI_PLAYER_DIALOG_CHILD", 120000, QStringLiteral("screenshot:"));
    return;
  }
  QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
  const auto brightness = [](const QImage& image, QPointF at) {
    const QColor c = image.pixelColor((at * image.devicePixelRatio()).toPoint());
    return c.red() + c.green() + c.blue();
  };
  for (const QSize size : {QSize(1280, 720), QSize(375, 812)}) {
    mount(size);
    ASSERT_EQ(window->rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
    ASSERT_TRUE(playSong());
    bloc()->pause();  // the disc holds still between the two pictures
    settle(300);
    QQuickItem* body = find("miniPlayerBody");
    ASSERT_TRUE(body);
    // The white pill right of the disc, and the page's background well away from anything.
    const QPointF pill = body->mapToScene(QPointF(46, 8));
    const QPointF page = QPointF(size.width() - 4, 4);
    QList<QPointF> spots{pill, page};
    if (QQuickItem* docked = find("dockedBar"); docked && docked->isVisible())
      spots.append(docked->mapToScene(QPointF(4, docked->height() - 4)));
    waitForFrame();
    const QImage before = window->grabWindow();

    ConfirmationDialogOptions options;
    options.title = "删除计划";
    options.message = "确定要删除吗？";
    options.confirmText = "删除";
    options.cancelText = "取消";
    auto shown = ConfirmationDialogs::showCustomConfirmationDialog(router(), options);
    QQuickItem* barrier = find("confirmationBarrier");
    ASSERT_TRUE(barrier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return barrier->parentItem()->opacity() == 1; }, 5000));
    settle(300);
    waitForFrame();
    const QString name = QStringLiteral("mini_player_under_dialog_%1x%2").arg(size.width()).arg(size.height());
    const QImage after(saveScreenshot(name));
    std::cout << "screenshot: " << name.toStdString() << std::endl;
    for (const QPointF& at : spots) {
      const double kept = double(brightness(after, at)) / brightness(before, at);
      EXPECT_NEAR(kept, 0.4, 0.05) << size.width() << ": at " << at.x() << "," << at.y() << " "
                                   << brightness(before, at) << " -> " << brightness(after, at);
    }
    router().pop();
    settle();
  }
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

// Signed in, so that every tab shows its content; each tab page scrolled to its
// end keeps its last text clear of the mini player at its home, and the 计划
// tab's create button clear of it on either side.
class MiniPlayerRoomTest : public MiniPlayerViewTest {
 protected:
  void SetUp() override {
    MiniPlayerViewTest::SetUp();
    credentials = std::make_unique<test::TestCredentials>();
    test::await(TokenStorageService::saveToken(QStringLiteral("sample-password-token")));
  }
  void TearDown() override {
    unmount();
    credentials.reset();
  }
  QRectF sceneRect(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }
  // Scrolls to the end, again while reaching it loads more.
  void scrollToEnd(QQuickItem* view) {
    for (int round = 0; round < 6; ++round) {
      const qreal height = view->property("contentHeight").toReal();
      const qreal end = view->property("originY").toReal() + height + view->property("bottomMargin").toReal() -
                        view->height();
      view->setProperty("contentY", std::max(end, view->property("originY").toReal()));
      settle(300);
      if (view->property("contentHeight").toReal() == height) return;
    }
  }
  // The non-empty texts and the pictures shown in the view that lie under the mini player.
  void collectCovered(QQuickItem* item, const QRectF& shown, const QRectF& player, QStringList& covered) {
    for (QQuickItem* child : item->childItems()) {
      if (!child->isVisible() || child->opacity() == 0) continue;
      const QString text = child->inherits("QQuickText") ? child->property("text").toString() : QString();
      const bool picture = child->inherits("QQuickImageBase") && !child->property("source").toUrl().isEmpty();
      if (!text.isEmpty() || picture) {
        const QRectF at = sceneRect(child) & shown;
        if (at.isValid() && at.intersects(player))
          covered << (picture ? child->property("source").toUrl().fileName() : text);
      }
      collectCovered(child, shown, player, covered);
    }
  }

  std::unique_ptr<test::TestCredentials> credentials;
};

// A tab's first-use guide darkens the whole page; the mini player, laid over the tab pages,
// stood bright above it.
TEST_F(MiniPlayerRoomTest, ATabsGuideIsNotCoveredByTheMiniPlayer) {
  for (const QSize size : {QSize(1280, 720), QSize(375, 812)}) {
    SCOPED_TRACE(size.width());
    KeyValueStore::shared().remove(QStringLiteral("study_plan_guide_progress_v1"));
    mount(size);
    ASSERT_TRUE(playSong());
    bloc()->pause();
    QQuickItem* player = find("miniAudioPlayer");
    ASSERT_TRUE(player && player->isVisible());
    router().go(QStringLiteral("/?tab=studyPlan"));
    QQuickItem* plans = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (plans = find("studyPlanPage")) && plans->property("guideShown").toBool(); },
                                8000));
    settle(300);
    EXPECT_FALSE(player->isVisible());
    saveScreenshot(QStringLiteral("mini_player_under_guide_%1x%2").arg(size.width()).arg(size.height()));
    router().go(QStringLiteral("/?tab=bookshelf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->isVisible(); }, 5000)) << "back once the guide's tab is left";
  }
}

TEST_F(MiniPlayerRoomTest, EveryTabEndsAboveTheMiniPlayer) {
  struct Tab {
    const char* name;
    QStringList views;  // the tab's scroll views; a hidden one is not checked
  };
  const Tab tabs[] = {
      {"bookshelf", {"bookshelfHomeList"}},
      {"studyPlan", {"recommend-plan-list"}},
      {"vocabulary", {"vocabulary-scroller"}},
      {"studyCircle", {"studyCircleOverview", "studyCircleList"}},
      {"profile", {"profileScroller"}},
  };
  // 计划's first-use guide done: the mini player steps aside while it shows.
  KeyValueStore::shared().setString(QStringLiteral("study_plan_guide_progress_v1"), QStringLiteral("completed"));
  for (const QSize size : {QSize(1280, 720), QSize(375, 812)}) {
    SCOPED_TRACE(size.width());
    mount(size);
    ASSERT_TRUE(playSong());
    bloc()->pause();  // a paused list keeps the player shown
    settle(200);
    QQuickItem* box = find("miniPlayerBox");
    ASSERT_TRUE(box);
    for (const Tab& tab : tabs) {
      SCOPED_TRACE(tab.name);
      router().go(QStringLiteral("/?tab=") + tab.name);
      int checked = 0;
      for (const QString& name : tab.views) {
        QQuickItem* view = nullptr;
        // Shown once the tab's data is in; the overview column stays hidden in the narrow layout.
        (void)QTest::qWaitFor([&] { return (view = find(name)) && view->isVisible() && view->width() > 0; }, 8000);
        if (!view || !view->isVisible() || view->width() == 0) continue;
        settle(300);
        scrollToEnd(view);
        QStringList covered;
        collectCovered(view->property("contentItem").value<QQuickItem*>(), sceneRect(view), sceneRect(box), covered);
        EXPECT_TRUE(covered.isEmpty()) << name.toStdString() << ": " << covered.join(" | ").toStdString();
        ++checked;
      }
      EXPECT_GT(checked, 0) << "no scroll view of the tab showed";
      if (QString::fromLatin1(tab.name) == "studyCircle" && size.width() >= 768) {
        EXPECT_TRUE(find("dailySummaryTitle")->isVisible()) << "学习小结 ends the overview column";
      }
      saveScreenshot(QStringLiteral("mini_player_room_%1_%2x%3").arg(tab.name).arg(size.width()).arg(size.height()));
    }

    // The create button stands clear of the player at its home and snapped to the right.
    router().go(QStringLiteral("/?tab=studyPlan"));
    settle(300);
    QQuickItem* create = find("study-plan-create");
    ASSERT_TRUE(create);
    EXPECT_FALSE(sceneRect(create).intersects(sceneRect(box)));
    drag(size.width() - 100, 0);
    EXPECT_GT(box->x(), 0) << "snapped to the right";
    EXPECT_FALSE(sceneRect(create).intersects(sceneRect(box)));
    saveScreenshot(QStringLiteral("mini_player_room_create_%1x%2").arg(size.width()).arg(size.height()));
  }
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

// The page's two control views, made alone in the window.
class PlaybackControlsViewTest : public test::RootViewFixture {};

TEST_F(PlaybackControlsViewTest, GapsFollowTheWidthAndTheDisabledFormKeepsOnlyThePlaylist) {
  mount(QSize(375, 812));
  QQuickItem* controls = makeView(R"(
    Rectangle {
      color: "white"; width: 376; height: 200
      property int plays: 0; property int playlists: 0; property int previous: 0
      property alias view: view
      PlaybackControls {
        id: view; objectName: "controls"; width: parent.width
        playlistAction: function() { parent.playlists++ }
        onPlayRequested: parent.plays++
        onPreviousRequested: parent.previous++
      }
    })");
  ASSERT_TRUE(controls);
  EXPECT_EQ(find("controlsRow")->property("spacing").toDouble(), 16) << "360 inside with a playlist";
  controls->setWidth(316);
  EXPECT_EQ(find("controlsRow")->property("spacing").toDouble(), 11);
  controls->setWidth(250);
  EXPECT_EQ(find("controlsRow")->property("spacing").toDouble(), 0);
  controls->setWidth(376);

  click(find("playPauseButton"));
  EXPECT_EQ(controls->property("plays").toInt(), 1);
  QObject* view = controls->property("view").value<QObject*>();
  view->setProperty("controlsEnabled", false);
  settle(60);
  click(find("playPauseButton"));
  click(find("previousButton"));
  click(find("playlistIconButton"));
  EXPECT_EQ(controls->property("plays").toInt(), 1);
  EXPECT_EQ(controls->property("previous").toInt(), 0);
  EXPECT_EQ(controls->property("playlists").toInt(), 1) << "the playlist stays usable";
  view->setProperty("isRecentListening", true);
  settle(60);
  EXPECT_TRUE(find("playlistPill")->isVisible());
  saveScreenshot("playback_controls_disabled_375x812");
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(PlaybackControlsViewTest, ADragMovesOnlyTheThumbAndSendsOneSeek) {
  mount(QSize(1280, 720));
  QQuickItem* bar = makeView(R"(
    Rectangle {
      color: "white"; width: 400; height: 120
      property var seeks: []
      property alias view: view
      PlaybackProgressBar {
        id: view; width: parent.width
        positionMs: 30000; durationMs: 120000; playbackSpeed: 0.75; sleepTimerRemainingMs: 600000
        onSeekRequested: ms => parent.seeks = parent.seeks.concat([ms])
      }
    })");
  ASSERT_TRUE(bar);
  EXPECT_EQ(find("elapsedText")->property("text").toString(), "00:30");
  EXPECT_EQ(find("totalText")->property("text").toString(), "02:00");
  QQuickItem* slider = find("seekSlider");
  const QPoint start = slider->mapToScene(QPointF(slider->width() / 4, slider->height() / 2)).toPoint();
  QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, start);
  for (int i = 1; i <= 10; ++i) QTest::mouseMove(window.get(), start + QPoint(i * 15, 0), 5);
  QObject* view = bar->property("view").value<QObject*>();
  view->setProperty("positionMs", 31000);  // a tick during the drag moves nothing
  settle(30);
  EXPECT_NE(find("elapsedText")->property("text").toString(), "00:31") << "the elapsed text follows the thumb";
  EXPECT_EQ(bar->property("seeks").toList().size(), 0) << "no seek during the drag";
  QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, start + QPoint(150, 0), 5);
  settle(30);
  const QVariantList seeks = bar->property("seeks").toList();
  ASSERT_EQ(seeks.size(), 1);
  EXPECT_GT(seeks[0].toDouble(), 30000);
  saveScreenshot("playback_progress_bar_1280x720");

  view->setProperty("controlsEnabled", false);
  settle(30);
  QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, start);
  QTest::mouseMove(window.get(), start + QPoint(100, 0), 5);
  QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, start + QPoint(100, 0), 5);
  settle(30);
  EXPECT_EQ(bar->property("seeks").toList().size(), 1) << "disabled: no drag";
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

}  // namespace
}  // namespace lk
