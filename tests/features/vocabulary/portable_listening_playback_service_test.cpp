// The portable-listening playback service: the in-memory silence and its byte
// ranges, the media items it publishes, its generation rules on the engine
// handler over a scripted player, and real gaps through libmpv (null output)
// over the app's own stream protocol.
#include "features/vocabulary/presentation/services/portable_listening_playback_service.h"
#include "tests/support/scripted_audio_player.h"
#include "tests/support/test_helpers.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QtEndian>
#include <QTest>

#include "platform/time/clock.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using namespace std::chrono_literals;
using test::await;

// A cue or gap started now and settled later.
struct RunningPlay {
  std::shared_ptr<std::optional<bool>> result = std::make_shared<std::optional<bool>>();
  std::shared_ptr<std::exception_ptr> error = std::make_shared<std::exception_ptr>();
  bool settled() const { return result->has_value() || *error; }
};

RunningPlay startPlay(QCoro::Task<bool> task) {
  RunningPlay running;
  auto run = [](QCoro::Task<bool> t, RunningPlay r) -> QCoro::Task<> {
    try {
      r.result->emplace(co_await t);
    } catch (...) {
      *r.error = std::current_exception();
    }
  };
  run(std::move(task), running);
  return running;
}

void settleEvents(int turns = 5) {
  for (int i = 0; i < turns; ++i) QCoreApplication::processEvents();
}

WordDetail listeningWord(qint64 id, const QString& word) {
  WordDetail detail;
  detail.wordInfoId = id;
  detail.word = word;
  detail.chinese = QStringLiteral("苹果");
  detail.photoUrl = QStringLiteral("https://img.example.invalid/apple.png");
  return detail;
}

TEST(SilentWavAudioSourceTest, GapsOfTwoToEightSecondsHaveTheirLengthsAndAreAllSilence) {
  const std::vector<std::pair<int, int>> table{{2, 16'044}, {4, 32'044}, {6, 48'044}, {8, 64'044}};
  for (const auto& [seconds, bytes] : table) {
    const QByteArray wav = SilentWavAudioSource::buildWav(std::chrono::seconds(seconds));
    ASSERT_EQ(wav.size(), bytes) << seconds << " s";
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 4), quint32(bytes - 8));
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 16), 16u);
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 20), 1);  // PCM
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 22), 1);  // mono
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 24), 8000u);
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 28), 8000u);
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 32), 1);
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 34), 8);
    EXPECT_EQ(wav.mid(36, 4), "data");
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 40), quint32(bytes - 44));
    EXPECT_EQ(wav.mid(44), QByteArray(bytes - 44, char(0x80)));
  }
  // Fractions of a sample are dropped.
  EXPECT_EQ(SilentWavAudioSource::buildWav(std::chrono::microseconds(1'000'124)).size(), 8'044);
}

TEST(SilentWavAudioSourceTest, AnswersByteRangesClampedToTheFile) {
  const SilentWavAudioSource source(2s);
  struct Case {
    std::optional<qint64> start, end;
    qint64 offset, length;
  };
  const std::vector<Case> cases{
      {std::nullopt, std::nullopt, 0, 16'044},  // whole file
      {100, std::nullopt, 100, 15'944},         // start only
      {20'000, std::nullopt, 16'044, 0},        // start past the end
      {16'000, 90'000, 16'000, 44},             // end clamped
      {40, 10, 40, 0},                          // end before start
      {-5, 4, 0, 4},
  };
  for (const Case& c : cases) {
    const StreamAudioSourceResponse answer = source.request(c.start, c.end);
    EXPECT_EQ(answer.sourceLength, 16'044);
    EXPECT_EQ(answer.offset, c.offset);
    EXPECT_EQ(answer.contentLength, c.length);
    EXPECT_EQ(answer.bytes.size(), c.length);
    EXPECT_EQ(answer.contentType, QStringLiteral("audio/wav"));
  }
  EXPECT_EQ(source.request(0, 4).bytes, "RIFF");
}

TEST(PortableListeningMediaItemTest, NamesTheWordAndCue) {
  const MediaItem item = portableListeningMediaItem(listeningWord(42, QStringLiteral("apple")),
                                                    PortableListeningAudioCue::sentence);
  EXPECT_EQ(item.id, QStringLiteral("portable-listening:42:sentence"));
  EXPECT_EQ(item.title, QStringLiteral("apple"));
  EXPECT_EQ(item.album, QStringLiteral("随身听"));
  EXPECT_EQ(item.artist, QStringLiteral("苹果"));
  EXPECT_EQ(item.artUri, QUrl(QStringLiteral("https://img.example.invalid/apple.png")));
  EXPECT_EQ(item.extras->value(QStringLiteral("wordInfoId")).toLongLong(), 42);
  EXPECT_EQ(item.extras->value(QStringLiteral("cue")).toString(), QStringLiteral("sentence"));

  WordDetail bare = listeningWord(0, QString());
  bare.chinese.clear();
  bare.photoUrl = QStringLiteral("apple.png");
  const MediaItem fallback = portableListeningMediaItem(bare, PortableListeningAudioCue::word);
  EXPECT_EQ(fallback.id, QStringLiteral("portable-listening::word"));
  EXPECT_EQ(fallback.title, QStringLiteral("暂无单词"));
  EXPECT_EQ(fallback.artist, QStringLiteral("暂无释义"));
  EXPECT_FALSE(fallback.artUri.has_value());
  EXPECT_EQ(fallback.extras->value(QStringLiteral("wordInfoId")).toLongLong(), 0);
}

class PortableListeningServiceTest : public ::testing::Test {
 protected:
  PortableListeningServiceTest() {
    auto player = std::make_unique<test::ScriptedAudioPlayer>();
    player_ = player.get();
    handler_ = std::make_unique<AudioPlayerHandler>(std::move(player));
    service_ = std::make_unique<PortableListeningPlaybackServiceImpl>(*handler_);
  }

  const QString wordUrl_ = QStringLiteral("https://audio.example.invalid/apple.mp3");
  const QString sentenceUrl_ = QStringLiteral("https://audio.example.invalid/apple-sentence.mp3");
  const WordDetail word_ = listeningWord(7, QStringLiteral("apple"));
  test::ScriptedAudioPlayer* player_ = nullptr;
  std::unique_ptr<AudioPlayerHandler> handler_;
  std::unique_ptr<PortableListeningPlaybackServiceImpl> service_;
};

TEST_F(PortableListeningServiceTest, ClaimTakesTheEngineOnceAndDisposeGivesItBack) {
  EXPECT_FALSE(await(service_->playCue(wordUrl_, PortableListeningAudioCue::word, word_))) << "unclaimed";
  EXPECT_FALSE(await(service_->playInterval(2s)));
  EXPECT_TRUE(player_->loads.isEmpty());

  player_->lastSpeed = 1.5;  // the music's last speed
  await(service_->claim());
  EXPECT_EQ(handler_->controlDelegate(), service_.get());
  EXPECT_EQ(player_->lastSpeed, 1.0) << "words play at normal speed";
  const RunningPlay cue = startPlay(service_->playCue(wordUrl_, PortableListeningAudioCue::word, word_));
  settleEvents();
  ASSERT_TRUE(handler_->playing());
  await(service_->claim());  // a second claim does not stop the engine again
  EXPECT_TRUE(handler_->playing());
  EXPECT_FALSE(cue.settled());

  // The engine's transport requests become control actions.
  QList<PortableListeningControlAction> actions;
  QObject::connect(service_.get(), &PortableListeningPlaybackService::controlAction,
                   [&](PortableListeningControlAction a) { actions << a; });
  await(handler_->pause());
  await(handler_->play());
  await(handler_->stop());
  EXPECT_EQ(actions, (QList<PortableListeningControlAction>{PortableListeningControlAction::pause,
                                                             PortableListeningControlAction::play,
                                                             PortableListeningControlAction::stop}));
  EXPECT_TRUE(handler_->playing()) << "with a delegate the engine's own stop leaves the player alone";

  await(service_->dispose());
  settleEvents();
  EXPECT_EQ(cue.result->value_or(true), false);
  EXPECT_EQ(handler_->controlDelegate(), nullptr);
  EXPECT_FALSE(handler_->playing()) << "dispose stops the engine";
  await(handler_->pause());
  EXPECT_EQ(actions.size(), 3) << "a disposed service raises nothing";
  await(service_->dispose());  // second dispose: nothing
  EXPECT_FALSE(await(service_->playCue(wordUrl_, PortableListeningAudioCue::word, word_)));
}

TEST_F(PortableListeningServiceTest, DisposeBeforeClaimTouchesNoEngine) {
  await(handler_->playDirect());
  await(service_->dispose());
  EXPECT_TRUE(handler_->playing());
  await(service_->claim());
  EXPECT_EQ(handler_->controlDelegate(), nullptr);
}

TEST_F(PortableListeningServiceTest, ANewerCueSupersedesThePendingOneAndOnlyItsCompletionCounts) {
  await(service_->claim());
  const RunningPlay first = startPlay(service_->playCue(wordUrl_, PortableListeningAudioCue::word, word_));
  settleEvents();
  const RunningPlay second = startPlay(service_->playCue(sentenceUrl_, PortableListeningAudioCue::sentence, word_));
  settleEvents();
  EXPECT_EQ(first.result->value_or(true), false);
  EXPECT_FALSE(second.settled());
  EXPECT_EQ(handler_->mediaItem()->id, QStringLiteral("portable-listening:7:sentence"));
  EXPECT_EQ(player_->loads.last(), sentenceUrl_);

  player_->complete();
  settleEvents();
  EXPECT_EQ(second.result->value_or(false), true);

  // The engine's latest state (completed) is replayed to the next cue's
  // subscription; only that cue's own end settles it.
  const RunningPlay third = startPlay(service_->playCue(wordUrl_, PortableListeningAudioCue::word, word_));
  settleEvents();
  EXPECT_FALSE(third.settled());
  player_->complete();
  settleEvents();
  EXPECT_EQ(third.result->value_or(false), true);
}

TEST_F(PortableListeningServiceTest, GapsStopPauseAndResume) {
  await(service_->claim());
  EXPECT_TRUE(await(service_->playInterval(0us))) << "no gap: true at once";
  EXPECT_FALSE(handler_->playing());

  const RunningPlay stopped = startPlay(service_->playInterval(2s));
  settleEvents();
  ASSERT_TRUE(handler_->playing());
  await(service_->stop());
  settleEvents();
  EXPECT_EQ(stopped.result->value_or(true), false);
  EXPECT_FALSE(handler_->playing());

  const RunningPlay paused = startPlay(service_->playCue(wordUrl_, PortableListeningAudioCue::word, word_));
  settleEvents();
  await(service_->pause());
  EXPECT_FALSE(handler_->playing());
  await(service_->resume());
  settleEvents();
  EXPECT_TRUE(handler_->playing());
  EXPECT_FALSE(paused.settled());
  player_->complete();
  settleEvents();
  EXPECT_EQ(paused.result->value_or(false), true);
}

TEST_F(PortableListeningServiceTest, AGapEndsWhenDueHoweverLongItsSilenceTookToLoad) {
  ManualClock clock;
  Clock::setShared(&clock);
  await(service_->claim());
  player_->whileSourceLoads = [&] { clock.advance(300); };
  const RunningPlay gap = startPlay(service_->playInterval(2s));
  settleEvents();
  EXPECT_EQ(player_->seeks, QList<std::chrono::microseconds>{300ms}) << "starts 300 ms into the silence";
  EXPECT_TRUE(handler_->playing());
  EXPECT_FALSE(gap.settled());
  await(service_->stop());

  player_->seeks.clear();
  player_->whileSourceLoads = [&] { clock.advance(2500); };
  EXPECT_TRUE(await(service_->playInterval(2s))) << "the load took the whole gap";
  EXPECT_TRUE(player_->seeks.isEmpty());
  EXPECT_FALSE(handler_->playing());
  settleEvents();
  Clock::setShared(nullptr);
}

TEST_F(PortableListeningServiceTest, TheEnginesMeasuredStartLatencyIsTakenFromTheGapSoItEndsWhenDue) {
  ManualClock clock;
  Clock::setShared(&clock);
  const auto restore = qScopeGuard([] { Clock::setShared(nullptr); });
  await(service_->claim());
  struct Case {
    std::optional<qint64> startLatency;
    qint64 loadMs;
    std::chrono::microseconds skip;
  };
  for (const Case& c : {Case{std::nullopt, 300, 300ms}, Case{35, 300, 335ms}, Case{35, 0, 35ms}, Case{2100, 0, 0ms}}) {
    player_->startLatency = c.startLatency;
    player_->seeks.clear();
    player_->whileSourceLoads = [&] { clock.advance(c.loadMs); };
    const RunningPlay gap = startPlay(service_->playInterval(2s));
    settleEvents();
    if (c.skip == 0ms) {
      // A start slower than the whole gap: nothing is left to play.
      EXPECT_TRUE(gap.settled());
      EXPECT_TRUE(player_->seeks.isEmpty());
    } else {
      EXPECT_EQ(player_->seeks, QList<std::chrono::microseconds>{c.skip})
          << "start latency " << c.startLatency.value_or(-1) << ", load " << c.loadMs;
    }
    await(service_->stop());
    settleEvents();
  }
}

TEST_F(PortableListeningServiceTest, AWordSaidTwicePlaysItsHeldClipAgainAndTheGapRunsFromWhenItStoppedSounding) {
  ManualClock clock;
  Clock::setShared(&clock);
  const auto restore = qScopeGuard([] { Clock::setShared(nullptr); });
  await(service_->claim());
  // The clip stops sounding; its end event comes 40 ms later.
  const auto heardToItsEnd = [&](const RunningPlay& cue) {
    player_->heardEnd = clock.elapsed();
    clock.advance(40);
    player_->complete();
    settleEvents();
    return cue.result->value_or(false);
  };
  ASSERT_TRUE(heardToItsEnd(startPlay(service_->playCue(wordUrl_, PortableListeningAudioCue::word, word_))));

  // Said again: the engine starts the clip it holds from its start, without a
  // load, and the replayed "completed" of the first time ends nothing.
  const RunningPlay again = startPlay(service_->playCue(wordUrl_, PortableListeningAudioCue::word, word_));
  settleEvents();
  EXPECT_EQ(player_->loads.size(), 1);
  EXPECT_TRUE(handler_->playing());
  EXPECT_FALSE(again.settled());
  ASSERT_TRUE(heardToItsEnd(again));

  const RunningPlay gap = startPlay(service_->playInterval(2s));
  settleEvents();
  EXPECT_EQ(player_->seeks, QList<std::chrono::microseconds>{40ms}) << "40 ms of the gap had passed";
  await(service_->stop());
  settleEvents();

  // After a gap the clip is loaded again; a gap after a pause starts whole.
  const RunningPlay afterGap = startPlay(service_->playCue(wordUrl_, PortableListeningAudioCue::word, word_));
  settleEvents();
  EXPECT_EQ(player_->loads.size(), 2);
  ASSERT_TRUE(heardToItsEnd(afterGap));
  await(service_->pause());
  player_->seeks.clear();
  const RunningPlay wholeGap = startPlay(service_->playInterval(2s));
  settleEvents();
  EXPECT_TRUE(player_->seeks.isEmpty());
  await(service_->stop());
  settleEvents();
}

TEST_F(PortableListeningServiceTest, LoadAndPlaybackFailuresReachTheCue) {
  await(service_->claim());
  player_->failingAddresses << wordUrl_;
  EXPECT_THROW(await(service_->playCue(wordUrl_, PortableListeningAudioCue::word, word_)), std::exception);
  EXPECT_FALSE(await(service_->playCue(QString(), PortableListeningAudioCue::word, word_))) << "empty address";

  const RunningPlay cue = startPlay(service_->playCue(sentenceUrl_, PortableListeningAudioCue::sentence, word_));
  settleEvents();
  Q_EMIT player_->errorOccurred(QStringLiteral("decoder gave up"));
  settleEvents();
  EXPECT_TRUE(*cue.error);
}

// Real gaps through libmpv (the test main sets the null audio output).
TEST(PortableListeningEngineGapTest, ATwoSecondGapPlaysThroughTheEngineAndPausesWithIt) {
  AudioPlayerHandler handler;
  PortableListeningPlaybackServiceImpl service(handler);
  await(service.claim());

  QElapsedTimer timer;
  timer.start();
  EXPECT_TRUE(await(service.playInterval(2s), 8000));
  EXPECT_GE(timer.elapsed(), 1900);
  EXPECT_LT(timer.elapsed(), 3500);

  // A longer gap here: a loaded machine may run the half-second wait long,
  // and the gap must still be playing when the pause lands.
  const RunningPlay held = startPlay(service.playInterval(4s));
  QTest::qWait(500);
  await(service.pause());
  ASSERT_FALSE(held.settled()) << "paused before the gap ended";
  QTest::qWait(4500);
  EXPECT_FALSE(held.settled()) << "a paused engine holds the gap";
  timer.restart();
  await(service.resume());
  QTRY_VERIFY_WITH_TIMEOUT(held.settled(), 8000);
  EXPECT_EQ(held.result->value_or(false), true);
  EXPECT_GE(timer.elapsed(), 1200) << "the rest of the gap, not a new one and not nothing";
  EXPECT_LT(timer.elapsed(), 4600);
  await(service.dispose());
}

// A pause that lands while the gap is still being loaded (a busy machine) holds it too.
TEST(PortableListeningEngineGapTest, APauseWhileTheGapLoadsHoldsIt) {
  AudioPlayerHandler handler;
  PortableListeningPlaybackServiceImpl service(handler);
  await(service.claim());

  const RunningPlay held = startPlay(service.playInterval(1s));
  await(service.pause());
  QTest::qWait(2500);
  EXPECT_FALSE(held.settled()) << "the gap started although paused";
  await(service.resume());
  QTRY_VERIFY_WITH_TIMEOUT(held.settled(), 8000);
  EXPECT_EQ(held.result->value_or(false), true);
  await(service.dispose());
}

}  // namespace
}  // namespace lk
