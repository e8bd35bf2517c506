// The audio engine handler on the real media engine (null audio output): the
// sample service's audio over loopback with byte ranges, files in the app's
// folders, an app-made byte-range source, delegate routing and the published
// state, and a missing media engine.
#include "features/media_player/data/services/audio_player_handler.h"
#include "features/media_player/data/services/mpv_audio_handler_player.h"
#include "platform/media/audio_player.h"
#include "platform/storage/app_folders.h"
#include "platform/time/clock.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"
#include "tests/support/test_wav.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <atomic>

#include <gtest/gtest.h>

namespace lk {
namespace {

using namespace std::chrono_literals;
using test::await;
using State = AudioProcessingState;

class RecordingDelegate : public AudioPlayerControlDelegate {
 public:
  QCoro::Task<> onPlayRequested() override {
    calls << QStringLiteral("play");
    co_return;
  }
  QCoro::Task<> onPauseRequested() override {
    calls << QStringLiteral("pause");
    co_return;
  }
  QCoro::Task<> onStopRequested() override {
    calls << QStringLiteral("stop");
    co_return;
  }
  QStringList calls;
};

// A WAV answered by byte ranges, counting the reads (made off the UI thread).
class RangedWavSource : public StreamAudioSource {
 public:
  explicit RangedWavSource(QByteArray wav) : wav_(std::move(wav)) {}
  StreamAudioSourceResponse request(std::optional<qint64> start, std::optional<qint64> end) const override {
    reads.fetch_add(1);
    const qint64 length = wav_.size();
    const qint64 from = std::clamp<qint64>(start.value_or(0), 0, length);
    const qint64 to = std::clamp<qint64>(end.value_or(length), from, length);
    return {length, to - from, from, QStringLiteral("audio/wav"), wav_.mid(from, to - from)};
  }
  mutable std::atomic<int> reads{0};

 private:
  QByteArray wav_;
};

MediaItem itemFor(const QString& id) {
  MediaItem item;
  item.id = id;
  item.title = QStringLiteral("Title ") + id;
  item.album = QStringLiteral("Album");
  item.artist = QString();
  item.artUri = QUrl(QStringLiteral("http://a/c.png"));
  return item;
}

class AudioPlayerHandlerTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
  }

  // A clip inside the app's cache folder.
  QString appClip(const QString& name, int ms) {
    const QString path = AppFolders::cacheDir() + QLatin1Char('/') + name;
    EXPECT_TRUE(test::writeWav(path, ms));
    return path;
  }

  static bool waitForState(AudioPlayerHandler& handler, State state, int timeoutMs = 5000) {
    return QTest::qWaitFor([&] { return handler.processingState() == state; }, timeoutMs);
  }

  test::FakeService fake;
};

TEST_F(AudioPlayerHandlerTest, PlaysTheServicesAudioFromReadyToCompleted) {
  AudioPlayerHandler handler;
  QList<AudioPlayerState> states;
  handler.subscribePlayerState(&handler, [&](const AudioPlayerState& s) { states << s; });
  ASSERT_EQ(states.size(), 1) << "the latest state is replayed at once";
  QSignalSpy positions(&handler, &AudioPlayerHandler::positionChanged);

  const QString url = fake.url(QStringLiteral("/sample/audio/song_4001.wav"));
  auto loading = handler.setMediaItem(itemFor(QStringLiteral("4001")), url);
  ASSERT_TRUE(handler.mediaItem());
  EXPECT_EQ(handler.mediaItem()->id, QStringLiteral("4001")) << "published before the load completes";
  await(std::move(loading));
  EXPECT_EQ(handler.processingState(), State::ready);
  ASSERT_TRUE(handler.duration());
  EXPECT_NEAR(double(handler.duration()->count()), 19e6, 1e5) << "the sample song is 19 s long";
  ASSERT_TRUE(handler.mediaItem()->duration);
  EXPECT_EQ(*handler.mediaItem()->duration, *handler.duration()) << "the duration reached the published item";
  EXPECT_EQ(handler.mediaItem()->title, QStringLiteral("Title 4001"));

  const auto nearEnd = *handler.duration() - 900ms;
  positions.clear();
  await(handler.seek(nearEnd));
  ASSERT_FALSE(positions.isEmpty()) << "the position is published at once after a seek";
  EXPECT_NEAR(double(positions.last().at(0).value<std::chrono::microseconds>().count()), double(nearEnd.count()), 5e4);

  positions.clear();
  await(handler.playDirect());
  EXPECT_TRUE(handler.playing());
  ASSERT_TRUE(waitForState(handler, State::completed));
  EXPECT_FALSE(handler.playing());
  EXPECT_LE(positions.size(), 12) << "a few positions a second, not one per audio frame";
  EXPECT_GE(positions.size(), 2);

  QList<AudioPlayerState> expected{{false, State::idle},  {false, State::loading}, {false, State::ready},
                                   {true, State::ready},  {false, State::ready},   {false, State::completed}};
  // The engine may pause itself a moment before it reports the end.
  states.removeIf([](const AudioPlayerState& s) { return !s.playing && s.processingState == State::ready; });
  expected.removeIf([](const AudioPlayerState& s) { return !s.playing && s.processingState == State::ready; });
  EXPECT_EQ(states, expected);
  EXPECT_TRUE(fake.findRequest([](const test::FakeRequest& r) {
    return r.path == QStringLiteral("/sample/audio/song_4001.wav") && !r.header(QStringLiteral("Range")).isEmpty();
  })) << "the engine reads the audio by byte ranges";
  EXPECT_EQ(handler.playbackState().processingState, State::completed);
}

TEST_F(AudioPlayerHandlerTest, LocalAddressesPlayOnlyInsideTheAppsFolders) {
  const QString inside = appClip(QStringLiteral("inside.wav"), 300);
  QTemporaryDir elsewhere;
  ASSERT_TRUE(elsewhere.isValid());
  const QString outside = elsewhere.filePath(QStringLiteral("outside.wav"));
  ASSERT_TRUE(test::writeWav(outside, 300));
  fake.serveBytes(QStringLiteral("/media/web.wav"), test::makeWav(300), QStringLiteral("audio/wav"));

  struct Case {
    QString address;
    bool plays;
  } cases[] = {
      {inside, true},
      {QUrl::fromLocalFile(inside).toString(), true},
      {outside, false},
      {QUrl::fromLocalFile(outside).toString(), false},
      {QUrl::fromLocalFile(inside).toString() + QStringLiteral("?x=1"), false},
      {fake.url(QStringLiteral("/media/web.wav")), true},
  };
  AudioPlayerHandler handler;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address.toStdString());
    bool loaded = true;
    try {
      await(handler.setMediaItem(itemFor(QStringLiteral("1")), c.address));
    } catch (const AudioPlayerException&) {
      loaded = false;
    }
    EXPECT_EQ(loaded, c.plays);
    if (loaded) {
      EXPECT_EQ(handler.processingState(), State::ready);
    }
  }
  EXPECT_EQ(fake.requestCount(QStringLiteral("/media/web.wav")) > 0, true);
}

TEST_F(AudioPlayerHandlerTest, ControlsFollowTheDelegateAndThePlayingFlag) {
  AudioPlayerHandler handler;
  using C = MediaControl;
  await(handler.setMediaItem(itemFor(QStringLiteral("1")), appClip(QStringLiteral("c.wav"), 2000)));
  EXPECT_EQ(handler.playbackState().controls, (std::vector<C>{C::skipToPrevious, C::play, C::stop, C::skipToNext}));
  EXPECT_EQ(handler.playbackState().compactActionIndices, (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(handler.playbackState().systemActions,
            (std::vector<MediaAction>{MediaAction::seek, MediaAction::seekForward, MediaAction::seekBackward}));

  RecordingDelegate delegate;
  handler.setControlDelegate(&delegate);
  EXPECT_EQ(handler.playbackState().controls, (std::vector<C>{C::skipToPrevious, C::play, C::skipToNext}));
  await(handler.playDirect());
  EXPECT_EQ(handler.playbackState().controls, (std::vector<C>{C::skipToPrevious, C::pause, C::skipToNext}));
  EXPECT_EQ(handler.playbackState().compactActionIndices, (std::vector<int>{0, 1, 2}));

  RecordingDelegate other;
  handler.clearControlDelegate(&other);
  EXPECT_EQ(handler.controlDelegate(), &delegate) << "clearing with another delegate changes nothing";
  EXPECT_EQ(handler.playbackState().controls, (std::vector<C>{C::skipToPrevious, C::pause, C::skipToNext}));

  handler.clearControlDelegate(&delegate);
  EXPECT_EQ(handler.controlDelegate(), nullptr);
  EXPECT_EQ(handler.playbackState().controls, (std::vector<C>{C::skipToPrevious, C::pause, C::stop, C::skipToNext}));
  await(handler.stopDirect());
}

TEST_F(AudioPlayerHandlerTest, AHeldHandlerPassesTransportRequestsToItsDelegateOnly) {
  AudioPlayerHandler handler;
  await(handler.setMediaItem(itemFor(QStringLiteral("1")), appClip(QStringLiteral("h.wav"), 3000)));
  RecordingDelegate delegate;
  handler.setControlDelegate(&delegate);

  await(handler.play());
  EXPECT_FALSE(handler.playing());
  await(handler.playDirect());
  ASSERT_TRUE(handler.playing());
  await(handler.pause());
  EXPECT_TRUE(handler.playing());
  await(handler.stopPrimaryPlayback());
  EXPECT_TRUE(handler.playing()) << "the music player's own stop does nothing";
  await(handler.stop());
  EXPECT_TRUE(handler.playing());
  EXPECT_EQ(handler.playbackState().processingState, State::idle) << "stop still publishes idle";
  EXPECT_EQ(delegate.calls, (QStringList{"play", "pause", "stop"}));

  await(handler.seek(500ms));
  EXPECT_TRUE(QTest::qWaitFor([&] { return handler.position() >= 450ms; }, 2000)) << "seek acts on the player while held";
  await(handler.setSpeed(1.5));
  EXPECT_EQ(handler.speed(), 1.5);

  handler.clearControlDelegate(&delegate);
  await(handler.stop());
  EXPECT_FALSE(handler.playing());
  EXPECT_EQ(handler.processingState(), State::idle);
  EXPECT_EQ(delegate.calls.size(), 3);
}

TEST_F(AudioPlayerHandlerTest, ADelegateThatGoesAwayLetsGoOfTheHandler) {
  AudioPlayerHandler handler;
  {
    RecordingDelegate delegate;
    handler.setControlDelegate(&delegate);
  }
  EXPECT_EQ(handler.controlDelegate(), nullptr);
  await(handler.setMediaItem(itemFor(QStringLiteral("1")), appClip(QStringLiteral("g.wav"), 1000)));
  await(handler.play());
  EXPECT_TRUE(handler.playing());
  await(handler.stop());
  EXPECT_FALSE(handler.playing());
}

TEST_F(AudioPlayerHandlerTest, AByteRangeSourcePlaysAndKeepsThePublishedItem) {
  AudioPlayerHandler handler;
  auto source = std::make_shared<RangedWavSource>(test::makeWav(500));
  await(handler.setAudioSource(source));
  EXPECT_EQ(handler.processingState(), State::ready);
  EXPECT_FALSE(handler.mediaItem()) << "a duration without a published item changes nothing";
  ASSERT_TRUE(handler.duration());
  EXPECT_NEAR(double(handler.duration()->count()), 5e5, 3e4);
  await(handler.playDirect());
  ASSERT_TRUE(waitForState(handler, State::completed));
  EXPECT_GT(source->reads.load(), 0);

  await(handler.setMediaItem(itemFor(QStringLiteral("cue")), appClip(QStringLiteral("cue.wav"), 200)));
  await(handler.setAudioSource(std::make_shared<RangedWavSource>(test::makeWav(300))));
  EXPECT_EQ(handler.mediaItem()->id, QStringLiteral("cue")) << "a source load keeps the item of the last cue";
}

TEST_F(AudioPlayerHandlerTest, TheStartOfTheSoundIsPublishedAtOnceFromWhereItWasPut) {
  // The sampling clock stands still: a position past the start can only come from the start itself.
  ManualClock clock;
  Clock::setShared(&clock);
  const auto restore = qScopeGuard([] { Clock::setShared(nullptr); });
  AudioPlayerHandler handler;
  QList<std::chrono::microseconds> positions;
  QObject::connect(&handler, &AudioPlayerHandler::positionChanged,
                   [&](std::chrono::microseconds position) { positions << position; });
  await(handler.setMediaItem(itemFor(QStringLiteral("4001")), fake.url(QStringLiteral("/sample/audio/song_4001.wav"))));
  await(handler.seek(5s));

  for (int start = 0; start < 2; ++start) {
    const auto from = handler.position();
    positions.clear();
    await(handler.playDirect());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !positions.isEmpty() && positions.last() > from; }, 5000))
        << "start " << start << ": the first move is published without waiting for a sample";
    EXPECT_GE(positions.last(), 5s) << "it plays on from where it was put";
    EXPECT_LT(positions.last(), 8s);
    const auto published = positions.size();
    QTest::qWait(300);
    EXPECT_EQ(positions.size(), published) << "later moves wait for the sampling clock";
    clock.advance(AudioPlayerHandler::kPositionIntervalMs);
    EXPECT_GT(positions.size(), published);
    await(handler.pauseDirect());
  }
}

TEST_F(AudioPlayerHandlerTest, WithoutTheMediaEngineOperationsFailAndNothingCrashes) {
  int asked = 0;
  auto player = std::make_unique<MpvAudioHandlerPlayer>([&asked]() -> std::unique_ptr<AudioPlayer> {
    ++asked;
    throw MediaEngineError(QStringLiteral("no engine"));
  });
  AudioPlayerHandler handler(std::move(player));
  EXPECT_EQ(handler.processingState(), State::idle);
  EXPECT_FALSE(handler.playing());
  EXPECT_EQ(handler.duration(), std::nullopt);
  // Nothing has played: stopping and pausing have nothing to do and make no engine.
  EXPECT_NO_THROW(await(handler.stop()));
  EXPECT_NO_THROW(await(handler.pauseDirect()));
  EXPECT_EQ(asked, 0);
  EXPECT_THROW(await(handler.play()), MediaEngineError);
  EXPECT_THROW(await(handler.setMediaItem(itemFor(QStringLiteral("1")), QStringLiteral("http://a/x.wav"))),
               MediaEngineError);
  EXPECT_THROW(await(handler.seek(1s)), MediaEngineError);
}

}  // namespace
}  // namespace lk
