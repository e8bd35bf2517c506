#include "core/utils/just_audio_playback_engine.h"
#include "core/utils/resilient_audio_player.h"
#include "core/utils/windows_sequence_audio_engine.h"
#include "platform/storage/app_folders.h"
#include "core/network/dio_client.h"
#include "tests/support/api_clients.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"
#include "tests/support/test_wav.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

namespace lk {
namespace {

// Clips are told apart by their length: what the engine played to its end.
class HeardClips {
 public:
  explicit HeardClips(AudioPlayer& player) : player_(player) {
    QObject::connect(&player, &AudioPlayer::completed, &context_,
                     [this] { lengths_.push_back(player_.duration().value_or(-1)); });
  }
  std::vector<qint64> lengths() const { return lengths_; }
  bool waitFor(size_t count, int timeoutMs = 3000) {
    return QTest::qWaitFor([&] { return lengths_.size() >= count; }, timeoutMs);
  }

 private:
  AudioPlayer& player_;
  QObject context_;
  std::vector<qint64> lengths_;
};

MATCHER_P(NearMs, expected, "") { return std::abs(arg - expected) <= 30; }

// Counts every opening of the files of one folder, by any thread of any
// process (the engine opens files on threads of its own).
class FolderOpenWatch {
 public:
  explicit FolderOpenWatch(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS);
  }
  ~FolderOpenWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool valid() const { return fd_ >= 0; }
  int events() {
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
      for (char* p = buffer; p < buffer + n; p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
        ++events_;
    return events_;
  }

 private:
  int fd_;
  int events_ = 0;
};

class ResilientAudioPlayerTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(service_.start());
    // Copies come through the resource download client.
    test::installApiClients(service_.baseUrl());
    cache_ = std::make_unique<MislabeledAudioFallbackFileCache>();
  }
  void TearDown() override {
    cache_.reset();
    DataDirTest::TearDown();
  }
  QString appClip(const QString& name, int ms) {
    const QString path = AppFolders::cacheDir() + QStringLiteral("/clips/") + name;
    EXPECT_TRUE(test::writeWav(path, ms));
    return path;
  }
  QString served(const QString& path, int ms) {
    service_.serveBytes(path, test::makeWav(ms), QStringLiteral("audio/mpeg"));
    return service_.url(path);
  }
  // Holds the answers to `path` until release() is called.
  QString held(const QString& path, int ms) {
    service_.overrideRouteAsync(QStringLiteral("GET"), path,
                                [this](const test::FakeRequest&, test::FakeResponder respond) { held_.push_back(respond); });
    heldBytes_ = test::makeWav(ms);
    return service_.url(path);
  }
  void release() {
    for (auto& respond : held_) respond(test::FakeResponse::bytes(heldBytes_, QStringLiteral("audio/mpeg")));
    held_.clear();
  }
  template <typename E = JustAudioPlaybackEngine>
  std::pair<std::unique_ptr<ResilientAudioPlayer>, std::shared_ptr<E>> makePlayer() {
    auto engine = std::make_shared<E>();
    return {std::make_unique<ResilientAudioPlayer>(engine, cache_.get()), engine};
  }
  QStringList resolvedFiles() const {
    return QDir(dataDir() + QStringLiteral("/tmp/resolved_audio")).entryList(QDir::Files);
  }

  test::FakeService service_;
  std::unique_ptr<MislabeledAudioFallbackFileCache> cache_;
  std::vector<test::FakeResponder> held_;
  QByteArray heldBytes_;
};

TEST_F(ResilientAudioPlayerTest, PlaysASequenceOfClipsEachToItsEnd) {
  auto [player, engine] = makePlayer<WindowsSequenceAudioEngine>();
  HeardClips heard(engine->player());
  const QString word = served(QStringLiteral("/media/words/apple.mp3"), 120);
  const QString local = appClip(QStringLiteral("sentence.wav"), 220);
  const QString phonics = served(QStringLiteral("/media/phonics/a/3.mp3"), 170);

  QElapsedTimer timer;
  timer.start();
  test::await(player->play(word));
  EXPECT_EQ(heard.lengths().size(), 1u) << "a sequence play returns when its clip has ended";
  test::await(player->play(QUrl::fromLocalFile(local).toString()));
  test::await(player->play(phonics));
  EXPECT_GE(timer.elapsed(), 120 + 220 + 170 - 30);
  EXPECT_THAT(heard.lengths(), ::testing::ElementsAre(NearMs(120), NearMs(220), NearMs(170)));
  // The phonics clip came from a copy, fetched by the download client, not the engine.
  ASSERT_EQ(service_.requestCount(QStringLiteral("/media/phonics/a/3.mp3")), 1);
  EXPECT_NE(service_.lastRequest(QStringLiteral("/media/phonics/a/3.mp3"))->headers.value(QStringLiteral("User-Agent")),
            QStringLiteral("libmpv"));
  EXPECT_EQ(resolvedFiles().size(), 1);
}

TEST_F(ResilientAudioPlayerTest, AClipTheEngineCannotOpenIsPlayedFromACopyNamedByItsBytes) {
  // A ".mp3" that holds a WAV, and whose first fetch (the engine's) fails.
  int requests = 0;
  const QByteArray wav = test::makeWav(150);
  service_.overrideRoute(QStringLiteral("GET"), QStringLiteral("/media/words/banana.mp3"),
                         [&requests, wav](const test::FakeRequest&) {
                           return ++requests == 1 ? test::FakeResponse::text(QStringLiteral("busy"), 503)
                                                  : test::FakeResponse::bytes(wav, QStringLiteral("audio/mpeg"));
                         });
  auto [player, engine] = makePlayer();
  const QString url = service_.url(QStringLiteral("/media/words/banana.mp3"));
  test::await(player->play(url));
  HeardClips heard(engine->player());
  ASSERT_TRUE(heard.waitFor(1));
  EXPECT_THAT(heard.lengths(), ::testing::ElementsAre(NearMs(150)));
  EXPECT_EQ(requests, 2);
  EXPECT_EQ(resolvedFiles(), QStringList{MislabeledAudioFallbackFileCache::fileNameFor(url, QStringLiteral("wav"))});
}

TEST_F(ResilientAudioPlayerTest, ANewPlayCancelsTheOneBeforeIt) {
  auto [player, engine] = makePlayer();
  const QString slow = held(QStringLiteral("/media/words/slow.mp3"), 300);
  const QString quick = appClip(QStringLiteral("quick.wav"), 130);
  HeardClips heard(engine->player());

  auto first = player->play(slow);
  ASSERT_TRUE(service_.waitForRequests(QStringLiteral("/media/words/slow.mp3")));
  test::await(player->play(quick));
  EXPECT_NO_THROW(test::await(std::move(first)));  // overtaken: ends quietly
  ASSERT_TRUE(heard.waitFor(1));
  release();
  QTest::qWait(400);
  EXPECT_THAT(heard.lengths(), ::testing::ElementsAre(NearMs(130)));
  EXPECT_EQ(resolvedFiles(), QStringList()) << "the overtaken request made no copy";
}

TEST_F(ResilientAudioPlayerTest, BlankTextLeavesTheCurrentClipPlaying) {
  auto [player, engine] = makePlayer();
  HeardClips heard(engine->player());
  test::await(player->play(appClip(QStringLiteral("long.wav"), 300)));
  test::await(player->play(QStringLiteral("   ")));
  ASSERT_TRUE(heard.waitFor(1));
  EXPECT_THAT(heard.lengths(), ::testing::ElementsAre(NearMs(300)));
}

TEST_F(ResilientAudioPlayerTest, StopDuringTheCopyDownloadPlaysNothing) {
  auto [player, engine] = makePlayer();
  const QString phonics = held(QStringLiteral("/media/phonics/b/7.mp3"), 120);
  QSignalSpy loaded(&engine->player(), &AudioPlayer::processingStateChanged);
  auto playing = player->play(phonics);
  ASSERT_TRUE(service_.waitForRequests(QStringLiteral("/media/phonics/b/7.mp3")));
  test::await(player->stop());
  release();
  EXPECT_NO_THROW(test::await(std::move(playing)));
  QTest::qWait(200);
  EXPECT_TRUE(loaded.isEmpty());
  EXPECT_EQ(engine->player().processingState(), AudioPlayer::ProcessingState::Idle);
}

TEST_F(ResilientAudioPlayerTest, LocalPathsOutsideTheAppFoldersAreUnavailable) {
  QTemporaryDir outside;
  const QString path = outside.filePath(QStringLiteral("elsewhere.wav"));
  ASSERT_TRUE(test::writeWav(path, 100));
  auto [player, engine] = makePlayer();
  QSignalSpy states(&engine->player(), &AudioPlayer::processingStateChanged);
  for (const QString& source : {path, QUrl::fromLocalFile(path).toString()}) {
    try {
      test::await(player->play(source));
      ADD_FAILURE() << "played a file outside the app folders";
    } catch (const AudioPlayerException& error) {
      EXPECT_EQ(error.kind(), AudioPlayerException::Kind::InvalidSource);
    }
  }
  EXPECT_TRUE(states.isEmpty());
}

TEST_F(ResilientAudioPlayerTest, APlaylistNeverLeadsTheEngineToLocalFiles) {
  QTemporaryDir outside;
  const QString target = outside.filePath(QStringLiteral("private.wav"));
  ASSERT_TRUE(test::writeWav(target, 100));
  const QByteArray playlist = "#EXTM3U\n" + QFile::encodeName(target) + "\n";
  service_.serveBytes(QStringLiteral("/media/words/trap.mp3"), playlist, QStringLiteral("audio/mpeg"));
  const QString local = AppFolders::cacheDir() + QStringLiteral("/clips/list.mp3");
  QDir().mkpath(QFileInfo(local).absolutePath());
  QFile planted(local);
  ASSERT_TRUE(planted.open(QIODevice::WriteOnly) && planted.write(playlist) == playlist.size());
  planted.close();
  FolderOpenWatch watch(outside.path());
  ASSERT_TRUE(watch.valid());

  auto [player, engine] = makePlayer();
  for (const QString& source : {service_.url(QStringLiteral("/media/words/trap.mp3")), local}) {
    try {
      test::await(player->play(source));
      ADD_FAILURE() << "a playlist played: " << source.toStdString();
    } catch (const AudioPlayerException& error) {
      EXPECT_EQ(error.kind(), AudioPlayerException::Kind::LoadFailed) << source.toStdString();
    }
  }
  QTest::qWait(300);
  EXPECT_EQ(watch.events(), 0) << "the file the playlist names was opened";
  EXPECT_EQ(resolvedFiles(), QStringList()) << "no copy of the playlist is kept";
  EXPECT_GE(service_.requestCount(QStringLiteral("/media/words/trap.mp3")), 2) << "the copy was tried";
}

TEST_F(ResilientAudioPlayerTest, WhenTheCopyFailsTooTheAddressErrorIsReported) {
  auto [player, engine] = makePlayer();
  try {
    test::await(player->play(service_.url(QStringLiteral("/media/words/missing.mp3"))));
    ADD_FAILURE() << "a missing clip played";
  } catch (const AudioPlayerException& error) {
    EXPECT_EQ(error.kind(), AudioPlayerException::Kind::LoadFailed);
  }
  EXPECT_EQ(service_.requestCount(QStringLiteral("/media/words/missing.mp3")), 2);
}

TEST_F(ResilientAudioPlayerTest, StoppingASequenceEngineEndsItsRunningPlayAtOnce) {
  auto [player, engine] = makePlayer<WindowsSequenceAudioEngine>();
  bool ended = false;
  // The coroutine lambda must outlive its task: its captures live in the lambda object.
  auto playToEnd = [&]() -> QCoro::Task<void> {
    co_await player->play(appClip(QStringLiteral("five.wav"), 5000));
    ended = true;
  };
  auto running = playToEnd();
  ASSERT_TRUE(QTest::qWaitFor([&] { return engine->player().playing(); }, 2000));
  QElapsedTimer timer;
  timer.start();
  test::await(player->stop());
  ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 1000));
  EXPECT_LT(timer.elapsed(), 1000);
}

}  // namespace
}  // namespace lk
