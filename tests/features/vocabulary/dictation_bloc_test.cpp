// The dictation controller on a fake player and detail repository, the real
// settings store over a memory entry, and its gaps on a manual clock.
#include "features/vocabulary/data/repositories/practice_settings_repositories_impl.h"
#include "features/vocabulary/presentation/bloc/dictation_bloc.h"
#include "tests/features/vocabulary/fake_practice_player.h"
#include "tests/features/vocabulary/free_practice_word_selection_fakes.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

WordDetail dictationWord(qint64 id, const QString& word, bool audio = true) {
  WordDetail d;
  d.wordInfoId = id;
  d.word = word;
  d.chinese = QStringLiteral("义-") + word;
  if (audio) d.audioUrl = QStringLiteral("http://127.0.0.1:9/") + word + QStringLiteral(".wav");
  return d;
}

QChar dictationPhaseLetter(DictationPhase phase) {
  return QStringLiteral("RPGIXFC").at(int(phase));
}

class DictationBlocTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::setShared(&clock); }
  void TearDown() override {
    bloc.reset();
    test::pumpPractice();
    Clock::setShared(nullptr);
  }

  static FreePracticeSessionParams session(const QStringList& words) {
    FreePracticeSessionParams s;
    s.mode = PracticeModeType::dictation;
    qint64 id = 100;
    for (const QString& w : words) s.words.push_back(dictationWord(++id, w));
    return s;
  }
  // Starts a round; the trace gets "<phase letter><index>@<ms>" at every
  // change of phase or word (the first word's ready equals the initial state).
  void start(FreePracticeSessionParams s, DictationSettings settings) {
    bloc = std::make_unique<DictationBloc>(FreePracticeDictationParams{std::move(s), settings}, settings_, details,
                                           player);
    trace.clear();
    messages.clear();
    QObject::connect(bloc.get(), &DictationBloc::stateUpdated,
                     [this, lastPhase = DictationPhase::ready, lastIndex = -1, seen = 0]() mutable {
                       const DictationState& st = bloc->state();
                       if (st.phase != lastPhase || st.currentIndex != lastIndex || trace.isEmpty())
                         trace << QStringLiteral("%1%2@%3")
                                      .arg(dictationPhaseLetter(st.phase))
                                      .arg(st.currentIndex)
                                      .arg(clock.elapsed() - startedAt);
                       lastPhase = st.phase;
                       lastIndex = st.currentIndex;
                       if (st.errorRevision != seen) messages << st.errorMessage.value_or(QString());
                       seen = st.errorRevision;
                     });
    startedAt = clock.elapsed();
    send(DictationStartedEvent{});
  }
  const DictationState& state() const { return bloc->state(); }
  void send(DictationEvent event) {
    bloc->add(std::move(event));
    test::pumpPractice();
  }
  void wait(int ms) {
    clock.advance(ms);
    test::pumpPractice();
  }
  // Each clip plays 1 s.
  void playToEnd() {
    wait(1000);
    player->settle(true);
    test::pumpPractice();
  }

  ManualClock clock;
  qint64 startedAt = 0;
  std::shared_ptr<test::FakePracticePlayer> player = std::make_shared<test::FakePracticePlayer>();
  std::shared_ptr<test::FakePracticeDetails> details = std::make_shared<test::FakePracticeDetails>();
  std::shared_ptr<test::MemoryDictationSettingsSource> store = std::make_shared<test::MemoryDictationSettingsSource>();
  std::shared_ptr<DictationSettingsRepositoryImpl> settings_ = std::make_shared<DictationSettingsRepositoryImpl>(store);
  std::unique_ptr<DictationBloc> bloc;
  QStringList trace;
  QStringList messages;
};

TEST_F(DictationBlocTest, EachWordIsPlayedItsCountWithTwoSecondGapsThenTheIntervalAndTheLastEndsTheRound) {
  struct Case {
    int plays;
    QStringList trace;
  };
  const std::vector<Case> cases = {
      {1, {"P0@0", "I0@1000", "R1@5000", "P1@5000", "C1@6000"}},
      {3,
       {"P0@0", "G0@1000", "P0@3000", "G0@4000", "P0@6000", "I0@7000", "R1@11000", "P1@11000", "G1@12000",
        "P1@14000", "G1@15000", "P1@17000", "C1@18000"}},
  };
  for (const Case& c : cases) {
    start(session({"apple", "cat"}), DictationSettings{c.plays, 4});
    for (int step = 0; step < 40 && state().phase != DictationPhase::completed; ++step) {
      if (state().phase == DictationPhase::playing)
        playToEnd();
      else
        wait(500);
    }
    EXPECT_EQ(trace, c.trace) << c.plays;
    EXPECT_EQ(player->plays.size(), 2 * c.plays) << c.plays;
    ASSERT_TRUE(state().completion) << c.plays;
    EXPECT_EQ(state().completion->results.size(), 2u);
    EXPECT_EQ(state().completion->results[0].errorCount, std::nullopt);
    EXPECT_EQ(state().completionRevision, 1);
    player->plays.clear();
  }
}

TEST_F(DictationBlocTest, GapsRunFromTheEnginesEndOfTheClipAndTheNextClipIsPreparedDuringThem) {
  start(session({"apple", "cat"}), DictationSettings{2, 4});
  const QString apple = state().session.words[0].audioUrl;
  const QString cat = state().session.words[1].audioUrl;
  // The engine says each clip stopped sounding 40 ms before its end event.
  const auto endHeardEarly = [&] {
    wait(1000);
    player->heardEnd = clock.elapsed() - 40;
    player->settle(true);
    test::pumpPractice();
  };
  endHeardEarly();
  EXPECT_EQ(player->prepared, QStringList{apple});
  wait(1959);
  EXPECT_EQ(player->plays.size(), 1);
  wait(1);
  EXPECT_EQ(player->plays, (QStringList{apple, apple}));
  endHeardEarly();
  EXPECT_EQ(player->prepared, (QStringList{apple, cat}));
  // Pausing the interval starts nothing; its remainder still counts from the engine's end.
  wait(1000);
  send(DictationPauseToggledEvent{});
  wait(8000);
  EXPECT_EQ(player->plays.size(), 2);
  send(DictationPauseToggledEvent{});
  wait(2959);
  EXPECT_EQ(player->plays.size(), 2);
  wait(1);
  EXPECT_EQ(player->plays.last(), cat);
  EXPECT_EQ(trace, (QStringList{"P0@0", "G0@1000", "P0@2960", "I0@3960", "X0@4960", "I0@12960",
                                "R1@15920", "P1@15920"}));
}

TEST_F(DictationBlocTest, APausedIntervalResumesWithWhatWasLeftAndTheTimeIncludesThePause) {
  start(session({"apple", "cat"}), DictationSettings{1, 4});
  playToEnd();
  ASSERT_EQ(state().phase, DictationPhase::interval);
  wait(1500);
  send(DictationPauseToggledEvent{});
  EXPECT_EQ(state().phase, DictationPhase::paused);
  EXPECT_EQ(state().pausedFrom, DictationPhase::interval);
  wait(10000);
  EXPECT_EQ(state().currentIndex, 0);
  send(DictationPauseToggledEvent{});
  EXPECT_EQ(state().phase, DictationPhase::interval);
  wait(2499);
  EXPECT_EQ(state().currentIndex, 0);
  wait(1);
  EXPECT_EQ(state().currentIndex, 1);
  EXPECT_EQ(state().phase, DictationPhase::playing);
  playToEnd();
  ASSERT_TRUE(state().completion);
  EXPECT_EQ(state().completion->elapsed, std::chrono::milliseconds(1000 + 1500 + 10000 + 2500 + 1000));
}

TEST_F(DictationBlocTest, APausedGapResumesThenTheNextRepetitionAndAPausedPlayContinuesWhereItStopped) {
  start(session({"apple", "cat"}), DictationSettings{2, 4});
  wait(400);
  send(DictationPauseToggledEvent{});
  EXPECT_EQ(state().phase, DictationPhase::paused);
  EXPECT_TRUE(player->paused);
  send(DictationPauseToggledEvent{});
  EXPECT_EQ(state().phase, DictationPhase::playing);
  EXPECT_EQ(player->resumes, 1);
  EXPECT_EQ(player->plays.size(), 1);  // the same play goes on
  EXPECT_EQ(state().completedPlayCount, 0);
  playToEnd();
  ASSERT_EQ(state().phase, DictationPhase::repeatInterval);
  EXPECT_EQ(state().completedPlayCount, 1);

  // A sheet pauses the gap and its closing without a result resumes it.
  wait(500);
  send(DictationOverlayOpenedEvent{});
  EXPECT_EQ(state().pausedFrom, DictationPhase::repeatInterval);
  wait(3000);
  send(DictationOverlayClosedEvent{});
  EXPECT_EQ(state().phase, DictationPhase::repeatInterval);
  wait(1499);
  EXPECT_EQ(player->plays.size(), 1);
  wait(1);
  EXPECT_EQ(state().phase, DictationPhase::playing);
  EXPECT_EQ(player->plays.size(), 2);
  EXPECT_EQ(state().completedPlayCount, 1);

  // A round the child paused stays paused when the sheet closes.
  send(DictationPauseToggledEvent{});
  send(DictationOverlayOpenedEvent{});
  send(DictationOverlayClosedEvent{});
  EXPECT_EQ(state().phase, DictationPhase::paused);
  // Leaving the foreground pauses; coming back resumes nothing.
  send(DictationPauseToggledEvent{});
  send(DictationLifecyclePausedEvent{});
  EXPECT_EQ(state().phase, DictationPhase::paused);
  EXPECT_EQ(state().pausedFrom, DictationPhase::playing);
}

TEST_F(DictationBlocTest, AClipEndingAsASheetOpensKeepsTheRoundPausedUntilTheSheetCloses) {
  struct Case {
    const char* what;
    QStringList words;
    int plays;
    DictationPhase pausedFrom;
    int playsAfterResume;  // plays made 2 s after the sheet closed
  };
  const Case cases[] = {
      {"a repetition follows", {"apple", "cat"}, 2, DictationPhase::repeatInterval, 2},
      {"the next word follows", {"apple", "cat"}, 1, DictationPhase::interval, 1},
      {"the round ends", {"apple"}, 1, DictationPhase::interval, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(session(c.words), DictationSettings{c.plays, 4});
    wait(900);
    send(DictationOverlayOpenedEvent{});
    ASSERT_EQ(state().phase, DictationPhase::paused);
    player->settle(true);  // the clip's end was already on its way
    test::pumpPractice();
    wait(10000);
    EXPECT_EQ(state().phase, DictationPhase::paused);
    EXPECT_EQ(state().pausedFrom, c.pausedFrom);
    EXPECT_EQ(state().completedPlayCount, 1);
    EXPECT_EQ(state().currentIndex, 0);
    EXPECT_FALSE(state().completion);
    EXPECT_EQ(player->plays.size(), 1);
    send(DictationOverlayClosedEvent{});
    wait(2000);
    EXPECT_EQ(player->plays.size(), c.playsAfterResume);
    EXPECT_EQ(state().completion.has_value(), c.words.size() == 1) << "only a round of one word ends";
    player->plays.clear();
  }
}

TEST_F(DictationBlocTest, SavedSettingsRestartTheWordAndAFailedSaveStaysPaused) {
  start(session({"apple", "cat"}), DictationSettings{2, 4});
  playToEnd();
  send(DictationOverlayOpenedEvent{});
  ASSERT_EQ(state().phase, DictationPhase::paused);
  send(DictationSettingsUpdatedEvent{DictationSettings{3, 2}});
  EXPECT_EQ(state().settings, (DictationSettings{3, 2}));
  EXPECT_EQ(state().phase, DictationPhase::playing);
  EXPECT_EQ(state().completedPlayCount, 0);
  EXPECT_EQ(player->plays.size(), 2);
  EXPECT_EQ(store->text, QStringLiteral(R"({"version":1,"playCount":3,"nextWordIntervalSeconds":2})"));
  send(DictationOverlayClosedEvent{});  // the flag was cleared: nothing resumes twice
  EXPECT_EQ(player->resumes, 0);

  send(DictationSettingsUpdatedEvent{DictationSettings{5, 2}});  // invalid: ignored
  EXPECT_EQ(player->plays.size(), 2);

  store->refuseWrites = true;
  send(DictationOverlayOpenedEvent{});
  send(DictationSettingsUpdatedEvent{DictationSettings{1, 8}});
  EXPECT_EQ(state().phase, DictationPhase::paused);
  EXPECT_EQ(state().settings, (DictationSettings{3, 2}));
  EXPECT_EQ(messages, QStringList({QStringLiteral("听写设置保存失败，请重试")}));
}

TEST_F(DictationBlocTest, JumpsRetrySkipAndCompletionOnTheLastWord) {
  FreePracticeSessionParams s = session({"apple", "cat", "dog"});
  s.words[1].audioUrl.clear();
  start(s, DictationSettings{2, 4});
  send(DictationPreviousRequestedEvent{});  // nothing before the first word
  EXPECT_EQ(state().currentIndex, 0);
  send(DictationWordRevealedEvent{});
  EXPECT_TRUE(state().isRevealed);
  send(DictationNextRequestedEvent{});
  EXPECT_EQ(state().currentIndex, 1);
  EXPECT_FALSE(state().isRevealed);
  EXPECT_EQ(state().phase, DictationPhase::failed);
  EXPECT_EQ(messages, QStringList({QStringLiteral("该单词暂无发音，可重试或跳过")}));
  send(DictationRetryRequestedEvent{});
  EXPECT_EQ(messages.size(), 2);
  send(DictationSkipRequestedEvent{});
  EXPECT_EQ(state().currentIndex, 2);
  EXPECT_EQ(state().phase, DictationPhase::playing);
  player->failPlay();
  test::pumpPractice();
  EXPECT_EQ(state().phase, DictationPhase::failed);
  EXPECT_EQ(messages.last(), QStringLiteral("发音播放失败，可重试或跳过"));
  send(DictationWordSelectedEvent{0});
  EXPECT_EQ(state().currentIndex, 0);
  EXPECT_EQ(state().phase, DictationPhase::playing);
  send(DictationWordSelectedEvent{3});  // out of range
  EXPECT_EQ(state().currentIndex, 0);
  send(DictationWordSelectedEvent{2});
  send(DictationNextRequestedEvent{});  // on the last word: completes
  ASSERT_EQ(state().phase, DictationPhase::completed);
  EXPECT_TRUE(player->pending == std::nullopt);
  send(DictationNextRequestedEvent{});
  send(DictationSkipRequestedEvent{});
  send(DictationPreviousRequestedEvent{});
  EXPECT_EQ(state().completionRevision, 1);
  EXPECT_EQ(state().currentIndex, 2);
}

TEST_F(DictationBlocTest, TwoQuickNextsEnterTheLoadingWordOnceAndAFailedLoadWaitsForRetry) {
  FreePracticeSessionParams s = session({"apple", "cat"});
  s.words[1] = WordDetail{};
  s.words[1].word = QStringLiteral("cat");
  details->know(dictationWord(9, QStringLiteral("cat")));
  details->gate.arm();
  start(s, DictationSettings{1, 4});
  send(DictationNextRequestedEvent{});
  send(DictationNextRequestedEvent{});
  EXPECT_EQ(state().currentIndex, 0);  // nothing changes while the detail loads
  EXPECT_EQ(details->calls.size(), 1u);  // one shared request
  const int plays = int(player->plays.size());
  details->gate.openNext();
  test::pumpPractice();
  EXPECT_EQ(state().currentIndex, 1);
  EXPECT_EQ(state().session.words[1].wordInfoId, 9);
  EXPECT_EQ(int(player->plays.size()), plays + 1);
  EXPECT_EQ(trace.filter(QStringLiteral("R1")).size(), 1);

  // A detail that cannot be loaded fails at the target; retry loads it again.
  FreePracticeSessionParams t = session({"apple", "egg"});
  t.words[1] = WordDetail{};
  t.words[1].word = QStringLiteral("egg");
  details = std::make_shared<test::FakePracticeDetails>();
  start(t, DictationSettings{1, 4});
  send(DictationNextRequestedEvent{});
  EXPECT_EQ(state().currentIndex, 1);
  EXPECT_EQ(state().phase, DictationPhase::failed);
  EXPECT_EQ(messages, QStringList({QStringLiteral("单词详情加载失败，请重试或跳过")}));
  details->know(dictationWord(11, QStringLiteral("egg")));
  send(DictationRetryRequestedEvent{});
  EXPECT_EQ(state().phase, DictationPhase::playing);
  EXPECT_EQ(state().session.words[1].wordInfoId, 11);
}

}  // namespace
}  // namespace lk
