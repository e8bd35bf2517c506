// The learning page's cue lists and the coordinator that plays them, over a
// fake clip player whose plays end when the test says so or when stopped.
#include "features/vocabulary/presentation/utils/word_learning_playback.h"
#include "tests/features/vocabulary/word_learning_fakes.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace lk {
namespace {

using test::pumpLearning;

// Records every play and stop; a play lasts until finish() or a stop.
class FakeClipPlayer : public QObject {
  Q_OBJECT

 public:
  QCoro::Task<void> play(QString url) {
    log << QStringLiteral("play ") + url;
    if (url.contains(QStringLiteral("broken"))) {
      co_await QCoro::sleepFor(std::chrono::milliseconds(1));
      throw std::runtime_error("cannot play");
    }
    co_await qCoro(this, &FakeClipPlayer::ended);
  }
  QCoro::Task<void> stop() {
    log << QStringLiteral("stop");
    Q_EMIT ended();
    if (stopFails) throw std::runtime_error("stop failed");
    // Stopping takes a moment, as a real player's does.
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
  }
  void finish() { Q_EMIT ended(); }

  QStringList log;
  bool stopFails = false;

 Q_SIGNALS:
  void ended();
};

StudyWord playbackWord(int segments, bool withAudio = true) {
  StudyWord word;
  word.word = QStringLiteral("cat");
  if (withAudio) {
    word.audioUrl = QStringLiteral("w.wav");
    word.sampleAudioUrl = QStringLiteral("s.wav");
  }
  for (int i = 0; i < segments; ++i) {
    WordPhonicsSegment segment;
    segment.letterWord = QString(QChar('a' + i));
    segment.audioUrl = withAudio ? QStringLiteral("p%1.mp3").arg(i) : QStringLiteral("  ");
    word.phonicsSegments.push_back(segment);
  }
  return word;
}

QString cueName(const WordLearningAudioCue& cue) {
  switch (cue.type) {
    case WordLearningAudioCueType::word:
      return cue.isClosingWord ? QStringLiteral("closing") : QStringLiteral("word");
    case WordLearningAudioCueType::phonics:
      return QStringLiteral("phonics%1").arg(cue.segmentIndex.value_or(-1));
    case WordLearningAudioCueType::sentence:
      return QStringLiteral("sentence");
  }
  return {};
}

class WordLearningPlaybackTest : public ::testing::Test {
 protected:
  WordLearningPlaybackTest()
      : coordinator([this](QString url) { return player.play(url); }, [this] { return player.stop(); }) {}

  // Starts a list (not awaited); its callbacks write into `events` with `tag`.
  void start(std::vector<WordLearningAudioCue> cues, const QString& tag, bool withErrors = false) {
    WordLearningPlaybackCoordinator::CueErrorCallback onError;
    if (withErrors)
      onError = [this, tag](const WordLearningAudioCue& cue, std::exception_ptr) {
        events << tag + QStringLiteral(" error ") + cueName(cue);
      };
    coordinator.playSequence(
        std::move(cues), [this, tag](const WordLearningAudioCue& cue) { events << tag + " done " + cueName(cue); },
        [this, tag](const WordLearningAudioCue& cue) { events << tag + " start " + cueName(cue); }, onError);
  }
  // Lets the fake's stops (1 ms each) and the continuations run, also on a busy machine.
  void wait() { QTest::qWait(150); }

  FakeClipPlayer player;
  WordLearningPlaybackCoordinator coordinator;
  QStringList events;
};

TEST_F(WordLearningPlaybackTest, CueListsOfBothPhases) {
  QStringList detail;
  for (const auto& cue : buildWordDetailPlaybackCues(playbackWord(3))) detail << cueName(cue) + " " + cue.url;
  EXPECT_EQ(detail, (QStringList{"word w.wav", "phonics0 p0.mp3", "phonics1 p1.mp3", "phonics2 p2.mp3",
                                 "closing w.wav", "sentence s.wav"}));
  QStringList question;
  for (const auto& cue : buildWordQuestionPlaybackCues(playbackWord(3))) question << cueName(cue) + " " + cue.url;
  EXPECT_EQ(question, (QStringList{"word w.wav", "sentence s.wav"}));
  EXPECT_EQ(buildWordDetailPlaybackCues(playbackWord(0)).size(), 3u);
}

TEST_F(WordLearningPlaybackTest, CuesPlayInOrderAndEmptyAddressesOnlyReport) {
  start(buildWordDetailPlaybackCues(playbackWord(1)), "a");
  wait();
  EXPECT_EQ(events, (QStringList{"a start word"}));
  for (int i = 0; i < 4; ++i) {
    player.finish();
    wait();
  }
  EXPECT_EQ(events, (QStringList{"a start word", "a done word", "a start phonics0", "a done phonics0",
                                 "a start closing", "a done closing", "a start sentence", "a done sentence"}));
  EXPECT_EQ(player.log, (QStringList{"stop", "play w.wav", "stop", "play p0.mp3", "stop", "play w.wav", "stop",
                                     "play s.wav"}));

  events.clear();
  player.log.clear();
  start(buildWordDetailPlaybackCues(playbackWord(2, /*withAudio=*/false)), "b");
  EXPECT_TRUE(QTest::qWaitFor([this] { return events.size() == 10; }, 5000));
  EXPECT_EQ(events.last(), QStringLiteral("b done sentence"));
  EXPECT_FALSE(player.log.join(' ').contains(QStringLiteral("play")));
}

TEST_F(WordLearningPlaybackTest, ANewListEndsTheRunningOneWithoutCallbacks) {
  start(buildWordQuestionPlaybackCues(playbackWord(0)), "a", /*withErrors=*/true);
  wait();
  start({{WordLearningAudioCueType::sentence, QStringLiteral("manual.wav"), std::nullopt, false}}, "b");
  wait();
  EXPECT_EQ(events, (QStringList{"a start word", "b start sentence"}));
  player.finish();
  wait();
  EXPECT_EQ(events.last(), QStringLiteral("b done sentence"));
  EXPECT_EQ(player.log, (QStringList{"stop", "play w.wav", "stop", "play manual.wav"}));

  // Two lists in a row before the first plays: only the second plays.
  events.clear();
  player.log.clear();
  start(buildWordQuestionPlaybackCues(playbackWord(0)), "c");
  start(buildWordQuestionPlaybackCues(playbackWord(0)), "d");
  wait();
  EXPECT_EQ(events, (QStringList{"d start word"}));
  EXPECT_EQ(player.log.count(QStringLiteral("play w.wav")), 1);
}

TEST_F(WordLearningPlaybackTest, AFailingCueIsReportedOnlyWhenAskedAndTheListGoesOn) {
  std::vector<WordLearningAudioCue> cues{{WordLearningAudioCueType::word, QStringLiteral("broken.wav"), std::nullopt, false},
                                         {WordLearningAudioCueType::sentence, QStringLiteral("s.wav"), std::nullopt, false}};
  start(cues, "auto");
  wait();
  EXPECT_EQ(events, (QStringList{"auto start word", "auto done word", "auto start sentence"}));
  player.finish();
  wait();
  events.clear();
  player.stopFails = true;  // a failing stop changes nothing either
  start(cues, "manual", /*withErrors=*/true);
  wait();
  EXPECT_EQ(events, (QStringList{"manual start word", "manual error word", "manual done word", "manual start sentence"}));
}

TEST_F(WordLearningPlaybackTest, StopAndDisposeSilenceTheList) {
  start(buildWordQuestionPlaybackCues(playbackWord(0)), "a", /*withErrors=*/true);
  wait();
  coordinator.stop();
  wait();
  EXPECT_EQ(events, (QStringList{"a start word"}));
  EXPECT_EQ(player.log.last(), QStringLiteral("stop"));

  start(buildWordQuestionPlaybackCues(playbackWord(0)), "b");
  wait();
  coordinator.dispose();
  wait();
  EXPECT_TRUE(coordinator.isDisposed());
  const QStringList heard = player.log;
  const QStringList seen = events;
  start(buildWordQuestionPlaybackCues(playbackWord(0)), "c");
  coordinator.stop();
  coordinator.dispose();
  wait();
  EXPECT_EQ(player.log, heard);
  EXPECT_EQ(events, seen);
}

}  // namespace
}  // namespace lk

#include "word_learning_playback_test.moc"
