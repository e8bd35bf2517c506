// The video picture through libmpv's render API, on a virtual X display with
// software OpenGL: the test runs itself again in a child process there (its own
// "libmpv" video output, the basic render loop) on a clip made now by ffmpeg,
// red for its first second and blue for its second.
#include "platform/media/mpv_render_context.h"
#include "platform/media/mpv_video_item.h"
#include "platform/media/video_player.h"
#include "tests/support/signal_wait.h"
#include "tests/support/virtual_display.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace lk {
namespace {

constexpr const char* kRenderChildVariable = "LK_RENDER_TEST_CHILD";

// A 320x180 clip without sound from lavfi `colours` (one second each, played in
// turn, `rate` frames a second), its top quarter green to show which way up it is drawn.
QString makeClip(const QTemporaryDir& dir, const QString& name, const QStringList& colours, int rate = 25) {
  const QString path = dir.filePath(name);
  QStringList args{"-v", "error", "-y"};
  QString chain;
  for (int i = 0; i < colours.size(); ++i) {
    args << "-f" << "lavfi" << "-i" << QStringLiteral("color=c=%1:s=320x180:d=1:r=%2").arg(colours[i]).arg(rate);
    chain += QStringLiteral("[%1]").arg(i);
  }
  chain += QStringLiteral("concat=n=%1:v=1:a=0,drawbox=x=0:y=0:w=iw:h=ih/4:color=0x00FF00:t=fill[v]").arg(colours.size());
  args << "-filter_complex" << chain << "-map" << "[v]" << "-c:v" << "mpeg4" << "-q:v" << "2" << "-pix_fmt" << "yuv420p"
       << path;
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", args);
  if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) return {};
  return path;
}

// Red from 0 to 1 s, blue from 1 to 2 s (with no audio stream, the video
// track alone must open it before a render context exists).
QString makeTwoColourClip(const QTemporaryDir& dir) {
  return makeClip(dir, QStringLiteral("two_colours.mp4"), {QStringLiteral("red"), QStringLiteral("blue")});
}

enum class Hue { Black, Red, Green, Blue, Other };

Hue hueAt(const QImage& image, QPoint point) {
  const QColor c = image.pixelColor(point);
  if (c.red() < 40 && c.green() < 40 && c.blue() < 40) return Hue::Black;
  if (c.red() > 180 && c.green() < 70 && c.blue() < 70) return Hue::Red;
  if (c.green() > 180 && c.red() < 70 && c.blue() < 70) return Hue::Green;
  if (c.blue() > 180 && c.red() < 70 && c.green() < 70) return Hue::Blue;
  return Hue::Other;
}

const char* hueName(Hue hue) {
  switch (hue) {
    case Hue::Black: return "black";
    case Hue::Red: return "red";
    case Hue::Green: return "green";
    case Hue::Blue: return "blue";
    case Hue::Other: return "other";
  }
  return "?";
}

class MpvVideoItemTest : public ::testing::Test {
 protected:
  bool child() const { return qEnvironmentVariableIsSet(kRenderChildVariable); }

  // Starts opening `player` (the task kept in `opening`) and waits until it has opened.
  static ::testing::AssertionResult opens(VideoPlayer& player, QCoro::Task<>& opening) {
    opening = player.initialize();
    if (test::waitUntilSignalled(&player, &VideoPlayerController::valueChanged,
                                 [&] { return player.value().isInitialized; }, 20000))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not opened: " << player.value().errorDescription.value_or("").toStdString();
  }

  // Grabs the window until `point` shows `hue` (frames arrive from mpv's threads).
  bool waitForHue(QQuickWindow& window, QPoint point, Hue hue, Hue* last) {
    QImage image;
    const bool seen = QTest::qWaitFor(
        [&] {
          image = window.grabWindow();
          *last = hueAt(image, point * image.devicePixelRatio());
          return *last == hue;
        },
        20000);
    return seen;
  }
};

// The clip opens before any item made the render context (the engine starts on
// its fallback output), then the page's item takes the picture over.
TEST_F(MpvVideoItemTest, DrawsThePictureSeeksHandsItOverAndSurvivesItsPlayer) {
  if (!child()) {
    test::runOnVirtualDisplay(QStringLiteral("MpvVideoItemTest.DrawsThePictureSeeksHandsItOverAndSurvivesItsPlayer"),
                              kRenderChildVariable, 180000);
    return;
  }
  QTemporaryDir dir;
  const QString clip = makeTwoColourClip(dir);
  ASSERT_FALSE(clip.isEmpty()) << "ffmpeg could not make the clip";

  // Opened before any video item exists: no window to make the context in.
  auto player = std::make_unique<VideoPlayer>(VideoSource{VideoSource::Kind::File, clip});
  QCoro::Task<> opening;
  ASSERT_TRUE(opens(*player, opening));
  EXPECT_EQ(MpvRenderContext::liveCount(), 0);

  QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
  QQuickWindow window;
  window.resize(640, 300);
  // The page's picture: 400x300, wider than high enough to show the letterbox.
  auto* page = new MpvVideoItem(window.contentItem());
  page->setSize(QSizeF(400, 300));
  // The mini player's picture, beside it.
  auto* mini = new MpvVideoItem(window.contentItem());
  mini->setPosition(QPointF(440, 100));
  mini->setSize(QSizeF(160, 90));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_EQ(window.rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL)
      << "the scene graph has no OpenGL here";
  page->setController(player.get());

  Hue last = Hue::Other;
  EXPECT_TRUE(waitForHue(window, QPoint(200, 150), Hue::Red, &last)) << "first second: " << hueName(last);
  // 16:9 in 400x300: the picture is 225 high, bars of 37 above and below.
  const QImage first = window.grabWindow();
  const qreal ratio = first.devicePixelRatio();
  EXPECT_EQ(hueAt(first, QPoint(200, 20) * ratio), Hue::Black) << "the bar above the picture";
  EXPECT_EQ(hueAt(first, QPoint(200, 280) * ratio), Hue::Black) << "the bar below the picture";
  EXPECT_EQ(hueAt(first, QPoint(200, 45) * ratio), Hue::Green) << "the picture's top edge, upright";
  EXPECT_EQ(hueAt(first, QPoint(200, 255) * ratio), Hue::Red) << "the picture's bottom edge";
  EXPECT_EQ(hueAt(first, QPoint(5, 150) * ratio), Hue::Red) << "the picture spans the width";
  EXPECT_GT(page->framesDrawn(), 0);

  auto seeking = player->seekTo(1500);
  EXPECT_TRUE(waitForHue(window, QPoint(200, 150), Hue::Blue, &last)) << "after the seek: " << hueName(last);

  // The page goes, the mini player takes the same player (and its one context).
  MpvRenderContext* context = MpvRenderContext::find(player.get());
  ASSERT_NE(context, nullptr);
  delete page;
  mini->setController(player.get());
  EXPECT_TRUE(waitForHue(window, QPoint(520, 145), Hue::Blue, &last)) << "the mini player: " << hueName(last);
  EXPECT_EQ(MpvRenderContext::find(player.get()), context);
  EXPECT_EQ(MpvRenderContext::liveCount(), 1);

  // The player goes while it is drawn: the context is freed first, the box turns black.
  player.reset();
  EXPECT_EQ(MpvRenderContext::liveCount(), 0);
  EXPECT_TRUE(waitForHue(window, QPoint(520, 145), Hue::Black, &last)) << "after the player: " << hueName(last);
}

// An engine made at a tap, before the page told where video is drawn, gets its
// render context once it does, and the episode opening on it starts on that
// output (no context made late, no output rebuilt).
TEST_F(MpvVideoItemTest, AnEngineMadeBeforeThePageKnewItsWindowOpensOnItsOutput) {
  if (!child()) {
    test::runOnVirtualDisplay(QStringLiteral("MpvVideoItemTest.AnEngineMadeBeforeThePageKnewItsWindowOpensOnItsOutput"),
                              kRenderChildVariable, 180000);
    return;
  }
  QTemporaryDir dir;
  const QString clip = makeClip(dir, QStringLiteral("red.mp4"), {QStringLiteral("red"), QStringLiteral("red")});
  ASSERT_FALSE(clip.isEmpty()) << "ffmpeg could not make the clip";
  QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
  QQuickWindow window;
  window.resize(400, 300);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  VideoPlayer::prepareEngine();
  EXPECT_EQ(MpvRenderContext::liveCount(), 0) << "no window known yet";
  VideoPlayer::setVideoWindow(&window);
  EXPECT_EQ(MpvRenderContext::liveCount(), 1) << "the prepared engine's output, in the window now known";

  auto player = std::make_unique<VideoPlayer>(VideoSource{VideoSource::Kind::File, clip});
  QCoro::Task<> opening;
  ASSERT_TRUE(opens(*player, opening));
  MpvRenderContext* context = MpvRenderContext::find(player.get());
  ASSERT_NE(context, nullptr) << "the player opened on the prepared engine";
  EXPECT_EQ(MpvRenderContext::liveCount(), 1);
  // The page's picture, made only now (as the page builds it once the player is ready).
  auto* page = new MpvVideoItem(window.contentItem());
  page->setSize(QSizeF(400, 300));
  page->setController(player.get());
  Hue last = Hue::Other;
  EXPECT_TRUE(waitForHue(window, QPoint(200, 150), Hue::Red, &last)) << "the picture: " << hueName(last);
  EXPECT_EQ(MpvRenderContext::find(player.get()), context) << "drawn with the context made before the load";

  player.reset();
  EXPECT_EQ(MpvRenderContext::liveCount(), 0);
}

// The window is known before the first episode opens (its context is made
// before the source loads); the next episode opens on the same engine, and
// nothing of the first (position, picture) shows in it.
TEST_F(MpvVideoItemTest, TheNextEpisodeOpensOnTheSameEngineWithNothingOfTheLastOne) {
  if (!child()) {
    test::runOnVirtualDisplay(
        QStringLiteral("MpvVideoItemTest.TheNextEpisodeOpensOnTheSameEngineWithNothingOfTheLastOne"),
        kRenderChildVariable, 180000);
    return;
  }
  QTemporaryDir dir;
  const QString redClip = makeClip(dir, QStringLiteral("red.mp4"), {QStringLiteral("red"), QStringLiteral("red")});
  const QString blueClip = makeClip(dir, QStringLiteral("blue.mp4"), {QStringLiteral("blue"), QStringLiteral("blue")});
  ASSERT_FALSE(redClip.isEmpty() || blueClip.isEmpty()) << "ffmpeg could not make the clips";

  QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
  QQuickWindow window;
  window.resize(400, 300);
  auto* page = new MpvVideoItem(window.contentItem());
  page->setSize(QSizeF(400, 300));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint centre(200, 150);

  auto first = std::make_unique<VideoPlayer>(VideoSource{VideoSource::Kind::File, redClip});
  QCoro::Task<> opening;
  ASSERT_TRUE(opens(*first, opening));
  page->setController(first.get());
  auto playing = first->play();
  Hue last = Hue::Other;
  ASSERT_TRUE(waitForHue(window, centre, Hue::Red, &last)) << "the first episode: " << hueName(last);
  ASSERT_TRUE(QTest::qWaitFor([&] { return first->value().positionMs >= 1200; }, 10000));
  mpv_handle* engine = first->renderHandle();
  EXPECT_EQ(MpvRenderContext::liveCount(), 1);

  // As the service replaces one episode by the next.
  page->setController(nullptr);
  auto leaving = first->disposeForReplacement();
  auto second = std::make_unique<VideoPlayer>(VideoSource{VideoSource::Kind::File, blueClip});
  qint64 positionBeforePlay = 0;
  bool beforePlay = true;
  QObject::connect(second.get(), &VideoPlayerController::valueChanged, second.get(), [&] {
    if (beforePlay) positionBeforePlay = std::max(positionBeforePlay, second->value().positionMs);
  });
  QCoro::Task<> next;
  ASSERT_TRUE(opens(*second, next));
  EXPECT_EQ(second->renderHandle(), engine) << "the engine of the episode left";
  EXPECT_EQ(MpvRenderContext::liveCount(), 1);
  EXPECT_NEAR(double(second->value().durationMs), 2000.0, 100.0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return second->value().size == QSize(320, 180); }, 5000))
      << "the size it shares with the last episode";
  page->setController(second.get());
  beforePlay = false;
  auto resumed = second->play();
  // Every frame from here on is black or the new episode's, never the red of the last.
  bool sawRed = false;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const QImage shot = window.grabWindow();
        last = hueAt(shot, centre * shot.devicePixelRatio());
        sawRed = sawRed || last == Hue::Red;
        return last == Hue::Blue;
      },
      20000))
      << "the second episode: " << hueName(last);
  EXPECT_FALSE(sawRed) << "the last episode's picture showed in the next one";
  EXPECT_LT(positionBeforePlay, 500) << "the next episode took the last one's position";
  ASSERT_TRUE(QTest::qWaitFor([&] { return second->value().isPlaying && second->value().positionMs > 0; }, 10000));
  EXPECT_LT(second->value().positionMs, 1500) << "from its start";

  second.reset();
  first.reset();
  EXPECT_EQ(MpvRenderContext::liveCount(), 0);
}

// While no shown item draws the player (the page's picture not built yet, or
// hidden under another page), mpv's frames are taken undrawn: playback is not
// held up to a fifth of a second a frame waiting for them (mpv counts each such
// wait as a dropped frame), and a hidden item draws nothing until it shows.
TEST_F(MpvVideoItemTest, FramesNobodyShowsNeitherHoldTheEngineNorGetDrawn) {
  if (!child()) {
    test::runOnVirtualDisplay(QStringLiteral("MpvVideoItemTest.FramesNobodyShowsNeitherHoldTheEngineNorGetDrawn"),
                              kRenderChildVariable, 180000);
    return;
  }
  QTemporaryDir dir;
  const QString clip = makeTwoColourClip(dir);
  ASSERT_FALSE(clip.isEmpty()) << "ffmpeg could not make the clip";
  QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
  QQuickWindow window;
  window.resize(400, 300);
  auto* cover = new QQuickItem(window.contentItem());  // a page over the picture
  cover->setSize(QSizeF(400, 300));
  auto* hidden = new MpvVideoItem(cover);
  hidden->setSize(QSizeF(400, 300));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  VideoPlayer::setVideoWindow(&window);

  auto player = std::make_unique<VideoPlayer>(VideoSource{VideoSource::Kind::File, clip});
  QCoro::Task<> opening;
  ASSERT_TRUE(opens(*player, opening));
  ASSERT_NE(MpvRenderContext::find(player.get()), nullptr) << "the context made before the load";
  EXPECT_NEAR(double(player->value().durationMs), 2000.0, 100.0) << "open with its length";
  cover->setVisible(false);
  hidden->setController(player.get());
  const int drawnBefore = hidden->framesDrawn();
  auto playing = player->play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->value().positionMs >= 1200; }, 10000));
  const MpvApi* api = player->renderApi();
  int64_t dropped = -1;
  ASSERT_GE(api->get_property(player->renderHandle(), "frame-drop-count", MPV_FORMAT_INT64, &dropped), 0);
  EXPECT_LE(dropped, 2) << "frames held waiting to be drawn";
  EXPECT_EQ(hidden->framesDrawn(), drawnBefore) << "the hidden item drew frames";

  cover->setVisible(true);  // shown again: it draws the picture of now
  Hue last = Hue::Other;
  EXPECT_TRUE(waitForHue(window, QPoint(200, 150), Hue::Blue, &last)) << "shown again: " << hueName(last);
  EXPECT_TRUE(QTest::qWaitFor([&] { return hidden->framesDrawn() > drawnBefore; }, 5000));
  player.reset();
}

// The basic render loop draws on the UI thread: drawing a frame must not wait
// there for the frame's display time, or every frame of a playing video holds
// the whole UI for most of a frame interval (three quarters of the time here).
TEST_F(MpvVideoItemTest, DrawingAFrameDoesNotWaitForItsDisplayTime) {
  if (!child()) {
    test::runOnVirtualDisplay(QStringLiteral("MpvVideoItemTest.DrawingAFrameDoesNotWaitForItsDisplayTime"),
                              kRenderChildVariable, 180000);
    return;
  }
  QTemporaryDir dir;
  const QString clip = makeClip(dir, QStringLiteral("three_seconds.mp4"),
                                {QStringLiteral("red"), QStringLiteral("blue"), QStringLiteral("red")});
  ASSERT_FALSE(clip.isEmpty()) << "ffmpeg could not make the clip";
  QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
  QQuickWindow window;
  window.resize(400, 300);
  auto* item = new MpvVideoItem(window.contentItem());
  item->setSize(QSizeF(400, 300));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  VideoPlayer::setVideoWindow(&window);

  auto player = std::make_unique<VideoPlayer>(VideoSource{VideoSource::Kind::File, clip});
  QCoro::Task<> opening;
  ASSERT_TRUE(opens(*player, opening));
  item->setController(player.get());
  auto playing = player->play();
  Hue last = Hue::Other;
  ASSERT_TRUE(waitForHue(window, QPoint(200, 150), Hue::Blue, &last)) << "the second second: " << hueName(last);
  // For the next few frames: how long the UI thread spent drawing them.
  // (Timed per frame, so that other processes taking the processor between
  // frames do not count.)
  QElapsedTimer since;
  QElapsedTimer frame;
  qint64 drawing = 0;
  QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window, [&] { frame.start(); }, Qt::DirectConnection);
  QObject::connect(
      &window, &QQuickWindow::afterRendering, &window,
      [&] {
        if (since.isValid() && frame.isValid()) drawing += frame.elapsed();
      },
      Qt::DirectConnection);
  const int drawnBefore = item->framesDrawn();
  since.start();
  // Six frames take a quarter second at the clip's rate; a loaded machine drops some.
  ASSERT_TRUE(QTest::qWaitFor([&] { return item->framesDrawn() > drawnBefore + 5; }, 10000))
      << "the video's frames were drawn";
  const qint64 spent = since.elapsed();
  // Waiting for display times holds about three quarters; drawing alone stays well under a
  // tenth on a quiet machine and reached a quarter on one loaded far past its cores.
  EXPECT_LT(drawing, spent / 2) << "frames held the UI thread " << drawing << " ms of " << spent;
  player.reset();
}

}  // namespace
}  // namespace lk
