// The practice pronunciation player on libmpv (null audio output) with clips
// in the app's folders and on the fake service.
#include "features/vocabulary/presentation/services/free_practice_audio_player.h"
#include "platform/media/audio_player.h"
#include "platform/storage/app_folders.h"
#include "platform/time/clock.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"
#include "tests/support/test_wav.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace lk {
namespace {

// The outcome of a play that runs in the background while the test acts.
struct PracticePlayOutcome {
  bool done = false;
  std::optional<bool> heard;
  std::exception_ptr error;
};

QCoro::Task<void> runPracticePlay(FreePracticeAudioPlayer& player, QString source,
                                  std::shared_ptr<PracticePlayOutcome> out) {
  try {
    out->heard = co_await player.play(source);
  } catch (...) {
    out->error = std::current_exception();
  }
  out->done = true;
}

bool waitForPractice(const std::function<bool()>& condition, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < ms) QTest::qWait(20);
  return condition();
}

// Whether anything holds the FIFO open for reading now.
bool fifoHasReader(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

class FreePracticeAudioPlayerTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(service.start());
    service.serveBytes(QStringLiteral("/media/long.wav"), test::makeWav(1500), QStringLiteral("audio/wav"));
  }
  QString appClip(const QString& name, int ms) {
    const QString path = QDir(AppFolders::cacheDir()).filePath(name);
    EXPECT_TRUE(test::writeWav(path, ms));
    return path;
  }
  std::shared_ptr<PracticePlayOutcome> startPlay(const QString& source) {
    auto out = std::make_shared<PracticePlayOutcome>();
    runPracticePlay(player, source, out);
    return out;
  }

  test::FakeService service;
  FreePracticeAudioPlayerImpl player;
};

TEST_F(FreePracticeAudioPlayerTest, AClipHeardToItsEndAnswersTrueFromAPathAFileUriOrTheService) {
  const QString path = appClip(QStringLiteral("word.wav"), 300);
  for (const QString& source : {path, QUrl::fromLocalFile(path).toString(), service.url(QStringLiteral("/media/long.wav"))}) {
    EXPECT_TRUE(test::await(player.play(source))) << source.toStdString();
  }
  EXPECT_GE(service.requestCount(QStringLiteral("/media/long.wav")), 1);
}

TEST_F(FreePracticeAudioPlayerTest, StopANewPlayAndDisposeEndThePendingPlayWithFalse) {
  const QString url = service.url(QStringLiteral("/media/long.wav"));
  auto first = startPlay(url);
  QTest::qWait(300);
  auto second = startPlay(appClip(QStringLiteral("short.wav"), 200));
  ASSERT_TRUE(waitForPractice([&] { return first->done && second->done; }, 5000));
  EXPECT_EQ(first->heard, false);
  EXPECT_EQ(second->heard, true);

  auto stopped = startPlay(url);
  QTest::qWait(300);
  test::await(player.stop());
  ASSERT_TRUE(waitForPractice([&] { return stopped->done; }, 2000));
  EXPECT_EQ(stopped->heard, false);

  // A stop at once, while the clip still loads, ends it as well.
  auto early = startPlay(url);
  test::await(player.stop());
  ASSERT_TRUE(waitForPractice([&] { return early->done; }, 1000));
  EXPECT_EQ(early->heard, false);

  auto disposed = startPlay(url);
  QTest::qWait(300);
  test::await(player.dispose());
  ASSERT_TRUE(waitForPractice([&] { return disposed->done; }, 2000));
  EXPECT_EQ(disposed->heard, false);
  EXPECT_FALSE(test::await(player.play(url)));
  player.resume();  // nothing pending, nothing happens
}

TEST_F(FreePracticeAudioPlayerTest, APausedClipStaysPendingAndIsHeardToItsEndAfterResume) {
  player.resume();  // nothing to resume
  auto play = startPlay(appClip(QStringLiteral("long.wav"), 800));
  // Pause once the clip is really under way (its load takes a while on a busy machine).
  ASSERT_TRUE(waitForPractice([&] { return player.engine()->playing() && player.engine()->position() > 0; }, 5000));
  test::await(player.pause());
  QTest::qWait(1200);  // longer than the clip: paused, it cannot have ended
  EXPECT_FALSE(play->done);
  player.resume();
  ASSERT_TRUE(waitForPractice([&] { return play->done; }, 5000));
  EXPECT_EQ(play->heard, true);
}

TEST_F(FreePracticeAudioPlayerTest, APauseWhileTheClipLoadsHoldsItUntilResume) {
  // The clip is held back until the pause was pressed.
  std::vector<test::FakeResponder> held;
  bool released = false;
  const auto clip = [] { return test::FakeResponse::bytes(test::makeWav(300), QStringLiteral("audio/wav")); };
  service.overrideRouteAsync(QStringLiteral("GET"), QStringLiteral("/media/held.wav"),
                             [&](const test::FakeRequest&, test::FakeResponder respond) {
                               if (released)
                                 respond(clip());
                               else
                                 held.push_back(respond);
                             });
  auto play = startPlay(service.url(QStringLiteral("/media/held.wav")));
  ASSERT_TRUE(service.waitForRequests(QStringLiteral("/media/held.wav")));
  test::await(player.pause());
  released = true;
  for (auto& respond : held) respond(clip());
  QTest::qWait(1500);  // loaded and far longer than the clip
  EXPECT_FALSE(play->done) << "the clip played although paused";
  EXPECT_FALSE(player.engine()->playing());
  player.resume();
  ASSERT_TRUE(waitForPractice([&] { return play->done; }, 5000));
  EXPECT_EQ(play->heard, true);
}

TEST_F(FreePracticeAudioPlayerTest, APreparedClipWaitsSilentlyAndPlaysWithoutLoadingAgainUntilAStop) {
  const QString url = service.url(QStringLiteral("/media/long.wav"));
  player.prepare(url);
  ASSERT_TRUE(service.waitForRequests(QStringLiteral("/media/long.wav")));
  QTest::qWait(1800);  // loaded, and longer than the clip: prepared, it never sounds
  EXPECT_FALSE(player.engine()->playing());
  EXPECT_EQ(player.engine()->position(), 0);
  const int requests = service.requestCount(QStringLiteral("/media/long.wav"));

  // Played, then prepared again for a repeat: the engine keeps the clip and starts it from its start.
  for (int round = 0; round < 2; ++round) {
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(test::await(player.play(url), 10000)) << round;
    EXPECT_GE(timer.elapsed(), 1400) << round;
    const std::optional<qint64> heardEnd = player.heardEndAt();
    ASSERT_TRUE(heardEnd) << round;
    EXPECT_LE(*heardEnd, Clock::shared().elapsed()) << round;
    EXPECT_GE(*heardEnd, Clock::shared().elapsed() - 1000) << round;
    player.prepare(url);
  }
  EXPECT_EQ(service.requestCount(QStringLiteral("/media/long.wav")), requests);

  // A stop drops what was prepared: the next play loads it again.
  test::await(player.stop());
  EXPECT_TRUE(test::await(player.play(url), 10000));
  EXPECT_GT(service.requestCount(QStringLiteral("/media/long.wav")), requests);

  // A clip prepared and then replaced by another one's play is not the one heard.
  const QString other = appClip(QStringLiteral("other.wav"), 200);
  player.prepare(url);
  EXPECT_TRUE(test::await(player.play(other), 10000));
  EXPECT_EQ(player.engine()->duration(), std::optional<qint64>(200));
}

TEST_F(FreePracticeAudioPlayerTest, AddressesOutsideTheAppsFoldersAreNeverOpened) {
  QTemporaryDir outside;
  ASSERT_TRUE(outside.isValid());
  const QString fifo = outside.filePath(QStringLiteral("secret.wav"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString outsideClip = outside.filePath(QStringLiteral("clip.wav"));
  ASSERT_TRUE(test::writeWav(outsideClip, 200));
  service.serveBytes(QStringLiteral("/media/list.m3u"),
                     QByteArray("#EXTM3U\n") + QUrl::fromLocalFile(outsideClip).toEncoded() + "\n" +
                         QUrl::fromLocalFile(fifo).toEncoded() + "\n",
                     QStringLiteral("audio/x-mpegurl"));
  for (const QString& source : {fifo, QUrl::fromLocalFile(fifo).toString(), outsideClip,
                                QStringLiteral("ftp://127.0.0.1/a.wav"), QStringLiteral("relative.wav")}) {
    EXPECT_THROW(test::await(player.play(source)), AudioPlayerException) << source.toStdString();
  }
  // The service's playlist names local files: none is followed.
  auto listed = startPlay(service.url(QStringLiteral("/media/list.m3u")));
  waitForPractice([&] { return listed->done; }, 3000);
  EXPECT_NE(listed->heard, std::optional<bool>(true));
  EXPECT_FALSE(fifoHasReader(fifo));
  test::await(player.stop());
  EXPECT_TRUE(test::await(player.play(appClip(QStringLiteral("after.wav"), 200))));
}

}  // namespace
}  // namespace lk
