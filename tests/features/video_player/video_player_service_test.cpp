// The video service over real libmpv (null video and audio outputs) on clips
// made by ffmpeg: which addresses open, what a failed opening releases, and
// that commands without a player are harmless.
#include "core/error/state_error.h"
#include "features/video_player/data/services/video_player_service.h"
#include "platform/media/mpv_library.h"
#include "platform/media/video_player.h"
#include "platform/storage/app_folders.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/video_sample.h"
#include "tests/support/scripted_video_player.h"
#include "tests/support/test_helpers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::await;

// A platform player whose engine fails to start.
class ThrowingVideoPlayer : public VideoPlayerController {
 public:
  using VideoPlayerController::VideoPlayerController;
  QCoro::Task<void> initialize() override {
    throw MediaEngineError(QStringLiteral("no engine"));
    co_return;
  }
  QCoro::Task<void> play() override { co_return; }
  QCoro::Task<void> pause() override { co_return; }
  QCoro::Task<void> seekTo(qint64) override { co_return; }
  QCoro::Task<void> setPlaybackSpeed(double) override { co_return; }
  QCoro::Task<void> setVolume(double) override { co_return; }
  QCoro::Task<void> dispose() override {
    ++disposals;
    co_return;
  }
  static inline int disposals = 0;
};

class VideoPlayerServiceTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    QString reason;
    if (!MpvLibrary::isAvailable(&reason)) GTEST_SKIP() << reason.toStdString();
    const auto clip = test::VideoSample::clip(5001);
    if (!clip) GTEST_SKIP() << "ffmpeg is missing";
    ASSERT_TRUE(QDir().mkpath(AppFolders::cacheDir()));
    clipPath = QDir(AppFolders::cacheDir()).filePath(QStringLiteral("clip.mp4"));
    writeFile(clipPath, *clip);
    wakeLock = std::make_shared<test::TestWakeLock>();
    service = std::make_unique<VideoPlayerService>(
        [this](const VideoSource& source) {
          sources.push_back(source);
          return std::make_unique<VideoPlayer>(source);
        },
        wakeLock);
  }

  static void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // The text of an opening that must fail.
  QString failureOf(const QString& address) {
    try {
      await(service->initialize(address), 20000);
    } catch (const StateError& error) {
      return error.message();
    }
    ADD_FAILURE() << "opened " << address.toStdString();
    return {};
  }

  QString clipPath;
  std::shared_ptr<test::TestWakeLock> wakeLock;
  std::vector<VideoSource> sources;
  std::unique_ptr<VideoPlayerService> service;
};

TEST_F(VideoPlayerServiceTest, OpensAppFilesAndWebAddressesAndPlaysToTheEnd) {
  await(service->initialize(QUrl::fromLocalFile(clipPath).toString()), 20000);
  ASSERT_TRUE(service->isInitialized());
  EXPECT_TRUE(wakeLock->isEnabled());
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0].kind, VideoSource::Kind::File);
  EXPECT_NEAR(double(service->controller()->value().durationMs), 2000.0, 100.0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return service->controller()->value().size == QSize(320, 180); }, 5000));

  // A second opening disposes the first; its listeners stay behind.
  QPointer<VideoPlayerController> first = service->controller();
  int heard = 0;
  const auto listener = makeVideoPlayerListener([&heard] { ++heard; });
  service->addListener(listener);
  test::FakeService fake;
  ASSERT_TRUE(fake.start());
  await(service->initialize(fake.url(QStringLiteral("/sample/video/video_5002.mp4"))), 20000);
  QCoreApplication::processEvents();
  EXPECT_TRUE(first.isNull());
  ASSERT_TRUE(service->isInitialized());
  EXPECT_EQ(sources.back().kind, VideoSource::Kind::Network);
  EXPECT_GT(service->controller()->value().durationMs, 1500);
  EXPECT_FALSE(service->controller()->hasListener(listener));

  // Played to its end, the position is the duration and nothing plays.
  await(service->setPlaybackSpeed(2.0));
  await(service->play());
  QElapsedTimer timer;
  timer.start();
  const VideoPlayerController* player = service->controller();
  while (!(player->value().durationMs > 0 && player->value().positionMs >= player->value().durationMs) &&
         timer.elapsed() < 8000)
    QTest::qWait(20);
  EXPECT_EQ(player->value().positionMs, player->value().durationMs);
  EXPECT_FALSE(player->value().isPlaying);

  await(service->dispose());
  EXPECT_EQ(service->controller(), nullptr);
  EXPECT_FALSE(service->isInitialized());
  EXPECT_FALSE(wakeLock->isEnabled());
}

TEST_F(VideoPlayerServiceTest, CommandsWithoutAPlayerDoNothing) {
  await(service->play());
  await(service->seekTo(1000));
  await(service->setVolume(0.0));
  await(service->pause());
  EXPECT_FALSE(service->isInitialized());
  await(service->initialize(clipPath), 20000);
  await(service->dispose());
  await(service->play());
  await(service->seekTo(500));
  await(service->setVolume(1.0));
  EXPECT_EQ(service->controller(), nullptr);
  EXPECT_FALSE(wakeLock->isEnabled());
}

TEST_F(VideoPlayerServiceTest, FailedOpeningsReleaseEverything) {
  const QString broken = QDir(AppFolders::cacheDir()).filePath(QStringLiteral("broken.mp4"));
  writeFile(broken, QByteArray(4096, 'x'));
  // An opened video holds the wake lock until the failed opening releases it.
  await(service->initialize(clipPath), 20000);
  ASSERT_TRUE(wakeLock->isEnabled());
  EXPECT_EQ(failureOf(broken), VideoPlayerService::openFailureText());
  EXPECT_EQ(service->controller(), nullptr);
  EXPECT_FALSE(wakeLock->isEnabled());

  test::FakeService fake;
  ASSERT_TRUE(fake.start());
  EXPECT_EQ(failureOf(fake.url(QStringLiteral("/sample/video/video_9999.mp4"))), VideoPlayerService::openFailureText());
  EXPECT_EQ(service->controller(), nullptr);

  // Refused on the text: nothing reaches the engine.
  sources.clear();
  QTemporaryDir elsewhere;
  const QString outside = elsewhere.filePath(QStringLiteral("clip.mp4"));
  writeFile(outside, QByteArray(16, 'x'));
  for (const QString& address : {outside, QUrl::fromLocalFile(outside).toString(), QStringLiteral("clip.mp4"),
                                 QStringLiteral("ftp://127.0.0.1/clip.mp4"), QStringLiteral("lavfi://testsrc"),
                                 QStringLiteral("http:///clip.mp4"), QStringLiteral("")}) {
    SCOPED_TRACE(address.toStdString());
    EXPECT_EQ(failureOf(address), VideoPlayerService::openFailureText());
  }
  EXPECT_TRUE(sources.empty());
  EXPECT_FALSE(wakeLock->isEnabled());

  // An engine that throws: its error passes unchanged, and nothing stays held.
  VideoPlayerService throwing([](const VideoSource& source) { return std::make_unique<ThrowingVideoPlayer>(source); },
                              wakeLock);
  wakeLock->setEnabled(true);
  EXPECT_THROW(await(throwing.initialize(fake.url(QStringLiteral("/sample/video/video_5001.mp4")))), MediaEngineError);
  EXPECT_EQ(throwing.controller(), nullptr);
  EXPECT_EQ(ThrowingVideoPlayer::disposals, 1);
  EXPECT_FALSE(wakeLock->isEnabled());
}

}  // namespace
}  // namespace lk
