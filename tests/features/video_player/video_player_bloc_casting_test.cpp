// The controller's casting hooks over a casting repository double, and the
// cast guide's hold on the controls (fixture in video_player_bloc_fixture.h).
#include "tests/features/video_player/fake_casting.h"
#include "tests/features/video_player/video_player_bloc_fixture.h"

namespace lk::video_test {
namespace {

class VideoPlayerCastingTest : public VideoPlayerBlocTest {
 protected:
  void SetUp() override {
    VideoPlayerBlocTest::SetUp();
    casting = std::make_shared<FakeCasting>();
    makeBloc(nullptr, casting);
    repository->albums[12] = videoTestAlbum(QStringLiteral("12"), 3);
  }
  // Opens album 12 at its first episode, plays to `positionMs`, then casts.
  void castFrom(qint64 positionMs) {
    openFromApi(12, 0);
    ASSERT_TRUE(waitPlaying());
    VideoPlayerValue value = players.last()->value();
    value.positionMs = positionMs;
    players.last()->report(value);
    players.log.clear();
    casting->calls.clear();
    bloc->add(VideoPlayerStartCastingEvent{castingTestDevice()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return casting->calls.filter(QStringLiteral("load ")).size() == 1; }));
  }
  // The renderer confirms it plays the episode at `positionMs`.
  void confirm(qint64 positionMs, bool completed = false) {
    CastSession next = casting->session;
    next.loading = false;
    next.confirmed = true;
    next.completed = completed;
    next.positionMs = positionMs;
    next.durationMs = 60000;
    casting->publish(next);
  }

  std::shared_ptr<FakeCasting> casting;
};

TEST_F(VideoPlayerCastingTest, CastingFollowsTheRendererOfTheLoadedEpisode) {
  castFrom(30000);
  EXPECT_TRUE(ready()->isCasting);
  EXPECT_EQ(ready()->castingDeviceName, QStringLiteral("客厅电视"));
  EXPECT_FALSE(ready()->isPlaying);
  EXPECT_EQ(casting->calls.filter(QStringLiteral("load ")).front(),
            QStringLiteral("load 1 %1 30000").arg(videoTestAddress(QStringLiteral("100"))));
  EXPECT_TRUE(QTest::qWaitFor([&] { return players.log.contains(QStringLiteral("volume 0")); }));
  EXPECT_TRUE(players.log.contains(QStringLiteral("pause")));

  confirm(31000);
  ASSERT_TRUE(waitPlaying());

  // A session of another episode leaves the state alone.
  CastSession other = casting->session;
  other.mediaId = QStringLiteral("12:bilingual_subtitle:999");
  other.paused = true;
  casting->publish(other);
  QTest::qWait(20);
  EXPECT_TRUE(ready()->isPlaying);

  // Commands go to the renderer.
  confirm(31000);
  players.log.clear();
  bloc->add(VideoPlayerSeekEvent{40000});
  bloc->add(VideoPlayerPauseEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return casting->calls.contains(QStringLiteral("pause")); }));
  EXPECT_TRUE(casting->calls.contains(QStringLiteral("seek 40000")));
  EXPECT_TRUE(players.log.isEmpty());

  // The renderer lets go by itself: local again, not playing.
  CastSession gone = casting->session;
  gone.device.reset();
  casting->publish(gone);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ready()->isCasting; }));
  EXPECT_FALSE(ready()->isPlaying);
  EXPECT_FALSE(ready()->castingDeviceName);
}

TEST_F(VideoPlayerCastingTest, TheRenderersEndCountsOncePerSessionAndGeneration) {
  castFrom(0);
  confirm(59000);
  ASSERT_TRUE(waitPlaying());
  confirm(60000, true);
  casting->publish(casting->session);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready()->currentEpisodeIndex == 1; }));
  QTest::qWait(50);
  EXPECT_EQ(ready()->currentEpisodeIndex, 1);
  EXPECT_EQ(casting->calls.filter(QStringLiteral("prepare 12:bilingual_subtitle:101")).size(), 1);
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return casting->calls.contains(QStringLiteral("load 2 %1 0").arg(videoTestAddress(QStringLiteral("101"))));
  }));
  EXPECT_TRUE(ready()->isCasting) << "the next episode goes to the renderer";
  EXPECT_EQ(ready()->controller, service->controller()) << "the local player is kept";
}

TEST_F(VideoPlayerCastingTest, StoppingLoadsTheLocalPlayerAtTheRenderersPosition) {
  for (const bool resumeLocal : {false, true}) {
    SCOPED_TRACE(resumeLocal);
    castFrom(10000);
    confirm(42000);
    ASSERT_TRUE(waitPlaying());
    players.log.clear();
    AsyncCompleter<> done;
    bloc->add(VideoPlayerStopCastingEvent{resumeLocal, done});
    await(done.future());
    EXPECT_FALSE(ready()->isCasting);
    EXPECT_EQ(ready()->controller, service->controller());
    EXPECT_EQ(players.log.mid(0, 3),
              (QStringList{QStringLiteral("pause"), QStringLiteral("volume 1"), QStringLiteral("seek 42000")}));
    if (resumeLocal) EXPECT_TRUE(waitPlaying());
    else EXPECT_FALSE(players.log.contains(QStringLiteral("play")));
    stop();
  }
}

TEST_F(VideoPlayerBlocTest, WithoutCastingStartDoesNothingAndTheGuideHoldsTheControls) {
  repository->albums[12] = videoTestAlbum(QStringLiteral("12"), 2);
  openFromApi(12);
  ASSERT_TRUE(waitPlaying());
  players.log.clear();
  bloc->add(VideoPlayerStartCastingEvent{castingTestDevice()});
  QTest::qWait(20);
  EXPECT_FALSE(ready()->isCasting);
  EXPECT_TRUE(players.log.isEmpty());

  bloc->add(VideoPlayerSetCastGuideVisibilityEvent{true});
  QTest::qWait(10);
  clock.advance(5000);
  bloc->add(VideoPlayerToggleControlsEvent{});
  QTest::qWait(20);
  EXPECT_TRUE(ready()->showControls) << "no hiding while the guide shows";
  bloc->add(VideoPlayerSetCastGuideVisibilityEvent{false});
  QTest::qWait(10);
  clock.advance(3000);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ready()->showControls; }));
}

}  // namespace
}  // namespace lk::video_test
