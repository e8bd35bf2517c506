#include "platform/media/audio_player.h"
#include "platform/time/clock.h"
#include "tests/support/audio_output_child.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"
#include "tests/support/test_wav.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

using AudioErrorKind = AudioPlayerException::Kind;

class AudioPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString clip(const QString& name, int ms, int hz = 440) {
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(test::writeWav(path, ms, hz));
    return path;
  }
  // Runs `task` and gives the kind of AudioPlayerException it threw.
  static std::optional<AudioErrorKind> failureOf(QCoro::Task<void> task) {
    try {
      test::await(std::move(task));
      return std::nullopt;
    } catch (const AudioPlayerException& error) {
      return error.kind();
    }
  }

  QTemporaryDir dir_;
};

TEST_F(AudioPlayerTest, PlaysAFileToItsEnd) {
  AudioPlayer player;
  test::await(player.setFilePath(clip(QStringLiteral("a.wav"), 600)));
  EXPECT_EQ(player.processingState(), AudioPlayer::ProcessingState::Ready);
  ASSERT_TRUE(player.duration().has_value());
  EXPECT_NEAR(double(*player.duration()), 600.0, 30.0);

  QSignalSpy completed(&player, &AudioPlayer::completed);
  QSignalSpy positions(&player, &AudioPlayer::positionChanged);
  test::await(player.play());
  EXPECT_TRUE(player.playing());
  ASSERT_TRUE(completed.wait(5000));
  EXPECT_EQ(player.processingState(), AudioPlayer::ProcessingState::Completed);
  EXPECT_FALSE(player.playing());
  ASSERT_FALSE(positions.isEmpty());
  EXPECT_EQ(player.position(), *player.duration());

  // Playing a completed source starts it again, and it ends once heard whole
  // again: by the engine's clock of what is heard, never before.
  const qint64 startedAt = Clock::shared().elapsed();
  test::await(player.play());
  ASSERT_TRUE(completed.wait(5000));
  const qint64 completedAt = Clock::shared().elapsed();
  EXPECT_EQ(completed.size(), 2);
  ASSERT_TRUE(player.heardEndAt().has_value());
  EXPECT_GE(*player.heardEndAt(), startedAt + 590);
  EXPECT_LE(*player.heardEndAt(), completedAt);
}

TEST_F(AudioPlayerTest, AShortClipLoadedLongBeforePlayIsStillHeardWhole) {
  // Shorter than the output buffer: the engine has it all buffered while paused.
  AudioPlayer player;
  test::await(player.setFilePath(clip(QStringLiteral("short.wav"), 150)));
  QSignalSpy completed(&player, &AudioPlayer::completed);
  EXPECT_FALSE(completed.wait(300));
  EXPECT_EQ(player.processingState(), AudioPlayer::ProcessingState::Ready);
  QElapsedTimer timer;
  timer.start();
  test::await(player.play());
  ASSERT_TRUE(completed.wait(3000));
  EXPECT_GE(timer.elapsed(), 140);
}

TEST_F(AudioPlayerTest, NoSourceEndsBeforeItsRestCouldHaveSoundedSincePlayWasAsked) {
  // The app's clock stands still while the engine plays on its own: the engine's
  // account runs ahead of it, as it runs ahead of the sound on an output that
  // takes data faster than it plays, or when its reports reach a busy app late.
  ManualClock clock;
  Clock::setShared(&clock);
  const auto restore = qScopeGuard([] { Clock::setShared(nullptr); });
  AudioPlayer player;
  test::await(player.setFilePath(clip(QStringLiteral("word.wav"), 300)));
  ASSERT_TRUE(player.duration().has_value());
  const qint64 duration = *player.duration();
  QSignalSpy completed(&player, &AudioPlayer::completed);

  const qint64 askedAt = clock.elapsed();
  test::await(player.play());
  // Long enough for the engine to reach its end and pause there by itself.
  EXPECT_FALSE(QTest::qWaitFor([&] { return !completed.isEmpty(); }, 3 * int(duration)));
  clock.advance(duration - 1);
  EXPECT_TRUE(completed.isEmpty()) << "ended before it could have sounded whole";
  clock.advance(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return completed.size() == 1; }, 5000));
  ASSERT_TRUE(player.heardEndAt().has_value());
  EXPECT_GE(*player.heardEndAt(), askedAt + duration);

  // Played again and paused after 100 ms of it: the time paused sounds nothing.
  test::await(player.play());
  clock.advance(100);
  test::await(player.pause());
  clock.advance(1000);
  const qint64 resumedAt = clock.elapsed();
  test::await(player.play());
  EXPECT_FALSE(QTest::qWaitFor([&] { return completed.size() > 1; }, 3 * int(duration)));
  clock.advance(duration - 100 - 1);
  EXPECT_EQ(completed.size(), 1) << "the pause was counted as heard";
  clock.advance(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return completed.size() == 2; }, 5000));
  EXPECT_GE(*player.heardEndAt(), resumedAt + duration - 100);
}

TEST_F(AudioPlayerTest, PlaysAUrlFromTheService) {
  test::FakeService service;
  ASSERT_TRUE(service.start());
  service.serveBytes(QStringLiteral("/media/clip.wav"), test::makeWav(200), QStringLiteral("audio/wav"));
  AudioPlayer player;
  test::await(player.setUrl(service.url(QStringLiteral("/media/clip.wav"))));
  QSignalSpy completed(&player, &AudioPlayer::completed);
  test::await(player.play());
  EXPECT_TRUE(completed.wait(5000));
  EXPECT_EQ(service.requestCount(QStringLiteral("/media/clip.wav")), 1);
}

TEST_F(AudioPlayerTest, RefusesSourcesThatAreNotHttpOrAbsolutePaths) {
  AudioPlayer player;
  for (const QString& url : {QStringLiteral("file:///etc/hostname"), QStringLiteral("ftp://host/a.mp3"),
                             QStringLiteral("av://lavfi:sine"), QStringLiteral("clip.mp3"), QStringLiteral("")}) {
    EXPECT_EQ(failureOf(player.setUrl(url)), AudioErrorKind::InvalidSource) << url.toStdString();
  }
  EXPECT_EQ(failureOf(player.setFilePath(QStringLiteral("relative/a.wav"))), AudioErrorKind::InvalidSource);
  EXPECT_EQ(player.processingState(), AudioPlayer::ProcessingState::Idle);
}

TEST_F(AudioPlayerTest, ASourceThatCannotBeOpenedFailsItsLoad) {
  test::FakeService service;
  ASSERT_TRUE(service.start());
  service.serveBytes(QStringLiteral("/media/noise.mp3"), QByteArray(4000, 'x'), QStringLiteral("audio/mpeg"));
  AudioPlayer player;
  EXPECT_EQ(failureOf(player.setFilePath(dir_.filePath(QStringLiteral("missing.wav")))), AudioErrorKind::LoadFailed);
  EXPECT_EQ(failureOf(player.setUrl(service.url(QStringLiteral("/media/none.mp3")))), AudioErrorKind::LoadFailed);
  EXPECT_EQ(failureOf(player.setUrl(service.url(QStringLiteral("/media/noise.mp3")))), AudioErrorKind::LoadFailed);
  EXPECT_EQ(player.processingState(), AudioPlayer::ProcessingState::Idle);
  // The player still works afterwards.
  test::await(player.setFilePath(clip(QStringLiteral("ok.wav"), 100)));
  EXPECT_EQ(player.processingState(), AudioPlayer::ProcessingState::Ready);
}

TEST_F(AudioPlayerTest, ANewerLoadOrStopInterruptsALoadInProgress) {
  test::FakeService service;
  ASSERT_TRUE(service.start());
  // Answers only when the test says so.
  std::vector<test::FakeResponder> held;
  service.overrideRouteAsync(QStringLiteral("GET"), QStringLiteral("/media/slow.wav"),
                             [&held](const test::FakeRequest&, test::FakeResponder respond) { held.push_back(respond); });
  AudioPlayer player;
  std::optional<AudioErrorKind> first;
  bool firstDone = false;
  auto firstLoad = [&]() -> QCoro::Task<void> {
    try {
      co_await player.setUrl(service.url(QStringLiteral("/media/slow.wav")));
    } catch (const AudioPlayerException& error) {
      first = error.kind();
    }
    firstDone = true;
  };
  auto running = firstLoad();
  ASSERT_TRUE(service.waitForRequests(QStringLiteral("/media/slow.wav")));
  test::await(player.setFilePath(clip(QStringLiteral("b.wav"), 100)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return firstDone; }, 2000));
  EXPECT_EQ(first, AudioErrorKind::Interrupted);
  EXPECT_EQ(player.processingState(), AudioPlayer::ProcessingState::Ready);

  first.reset();
  firstDone = false;
  auto again = firstLoad();
  ASSERT_TRUE(service.waitForRequests(QStringLiteral("/media/slow.wav"), 2));
  test::await(player.stop());
  ASSERT_TRUE(QTest::qWaitFor([&] { return firstDone; }, 2000));
  EXPECT_EQ(first, AudioErrorKind::Interrupted);
  EXPECT_EQ(player.processingState(), AudioPlayer::ProcessingState::Idle);
  for (auto& respond : held) respond(test::FakeResponse::bytes(test::makeWav(100), QStringLiteral("audio/wav")));
}

TEST_F(AudioPlayerTest, SeeksAndChangesSpeed) {
  AudioPlayer player;
  test::await(player.setFilePath(clip(QStringLiteral("long.wav"), 1500)));
  test::await(player.setSpeed(2.0));
  EXPECT_EQ(player.speed(), 2.0);
  test::await(player.seek(1200));
  QSignalSpy completed(&player, &AudioPlayer::completed);
  QElapsedTimer timer;
  timer.start();
  test::await(player.play());
  ASSERT_TRUE(completed.wait(5000));
  // 300 ms of clip left at double speed: well under the clip's full length.
  EXPECT_LT(timer.elapsed(), 1000);
  EXPECT_EQ(failureOf(player.setSpeed(0)), AudioErrorKind::Engine);
}

TEST_F(AudioPlayerTest, DestroyingThePlayerEndsAPendingLoad) {
  test::FakeService service;
  ASSERT_TRUE(service.start());
  std::vector<test::FakeResponder> held;
  service.overrideRouteAsync(QStringLiteral("GET"), QStringLiteral("/media/slow.wav"),
                             [&held](const test::FakeRequest&, test::FakeResponder respond) { held.push_back(respond); });
  auto player = std::make_unique<AudioPlayer>();
  auto load = player->setUrl(service.url(QStringLiteral("/media/slow.wav")));
  ASSERT_TRUE(service.waitForRequests(QStringLiteral("/media/slow.wav")));
  player.reset();
  EXPECT_EQ(failureOf(std::move(load)), AudioErrorKind::Disposed);

  AudioPlayer disposed;
  disposed.dispose();
  EXPECT_EQ(failureOf(disposed.play()), AudioErrorKind::Disposed);
  EXPECT_EQ(failureOf(disposed.setFilePath(clip(QStringLiteral("c.wav"), 50))), AudioErrorKind::Disposed);
}

// On an output that never reports its drain, and with no sound device at all,
// every source still ends once, after it was heard, and the next one plays.
class AudioPlayerOutputTest : public AudioPlayerTest, public ::testing::WithParamInterface<test::AudioOutputKind> {};

TEST_P(AudioPlayerOutputTest, EachSourceEndsOnceAfterItWasHeardAndTheNextPlays) {
  if (test::ranOnAudioOutput(GetParam(), 90000)) return;
  AudioPlayer player;
  QSignalSpy completed(&player, &AudioPlayer::completed);
  for (int i = 0; i < 2; ++i) {
    test::await(player.setFilePath(clip(QStringLiteral("track%1.wav").arg(i), 800)), 20000);
    QElapsedTimer timer;
    timer.start();
    test::await(player.play());
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed.size() == i + 1; }, 20000)) << "track " << i;
    // Never before it could have sounded whole, on either output (the stuck
    // one takes its first part at once, and the engine's clock runs ahead there).
    EXPECT_GE(timer.elapsed(), *player.duration() - 1) << "track " << i;
    EXPECT_EQ(player.processingState(), AudioPlayer::ProcessingState::Completed);
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(player.position(), *player.duration());
  }
  // Played again from its end, and once more ended once.
  test::await(player.play());
  ASSERT_TRUE(QTest::qWaitFor([&] { return completed.size() == 3; }, 20000));
  QTest::qWait(600);
  EXPECT_EQ(completed.size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioPlayerOutputTest, test::audioOutputs(), test::audioOutputName);

}  // namespace
}  // namespace lk
