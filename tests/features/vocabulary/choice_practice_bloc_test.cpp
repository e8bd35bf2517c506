// The choice practice controller on a fake player and detail repository, with
// the feedback timer and the stopwatch on a manual clock.
#include "features/vocabulary/presentation/bloc/choice_practice_bloc.h"
#include "platform/http/http_exception.h"
#include "tests/features/vocabulary/fake_practice_player.h"
#include "tests/features/vocabulary/free_practice_word_selection_fakes.h"

#include <gtest/gtest.h>

#include <random>

namespace lk {
namespace {

using FakeChoicePlayer = test::FakePracticePlayer;

WordDetail choiceWord(qint64 id, const QString& word, bool audio = true) {
  WordDetail d;
  d.wordInfoId = id;
  d.word = word;
  d.chinese = QStringLiteral("义-") + word;
  if (audio) d.audioUrl = QStringLiteral("http://127.0.0.1:9/") + word + QStringLiteral(".wav");
  return d;
}

BuildFreePracticeOptions::RandomIndex seededChoiceSource(unsigned seed) {
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine](std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(*engine); };
}

class ChoicePracticeBlocTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::setShared(&clock); }
  void TearDown() override {
    bloc.reset();
    test::pumpPractice();
    Clock::setShared(nullptr);
  }

  // A session of `words`, all resolved, over a pool of four more.
  FreePracticeSessionParams session(const QStringList& words, PracticeModeType mode = PracticeModeType::enCnChoice) {
    FreePracticeSessionParams s;
    s.mode = mode;
    qint64 id = 100;
    for (const QString& w : words) s.words.push_back(choiceWord(++id, w));
    for (const char* w : {"pool-a", "pool-b", "pool-c", "pool-d"}) s.optionPool.push_back(choiceWord(++id, w));
    return s;
  }
  ChoicePracticeBloc& make(FreePracticeSessionParams s) {
    bloc = std::make_unique<ChoicePracticeBloc>(std::move(s), details, player, seededChoiceSource(5),
                                                seededChoiceSource(9));
    messages.clear();
    // What the page would show: one message per raised revision.
    QObject::connect(bloc.get(), &ChoicePracticeBloc::stateUpdated, [this, seen = 0]() mutable {
      if (bloc->state().errorRevision == seen) return;
      seen = bloc->state().errorRevision;
      messages << bloc->state().errorMessage.value_or(QString());
    });
    return *bloc;
  }
  ChoicePracticeBloc& started(FreePracticeSessionParams s) {
    make(std::move(s)).add(ChoicePracticeStartedEvent{});
    test::pumpPractice();
    return *bloc;
  }
  const ChoicePracticeState& state() const { return bloc->state(); }
  int wrongOption() const {
    for (int i = 0; i < state().options.size(); ++i)
      if (i != state().correctOptionIndex && !state().eliminatedOptionIndexes.contains(i)) return i;
    return -1;
  }
  void send(ChoicePracticeEvent event) {
    bloc->add(std::move(event));
    test::pumpPractice();
  }
  void answer(bool right) { send(ChoicePracticeOptionSelectedEvent{right ? *state().correctOptionIndex : wrongOption()}); }
  void wait(int ms) {
    clock.advance(ms);
    test::pumpPractice();
  }

  ManualClock clock;
  std::shared_ptr<FakeChoicePlayer> player = std::make_shared<FakeChoicePlayer>();
  std::shared_ptr<test::FakePracticeDetails> details = std::make_shared<test::FakePracticeDetails>();
  std::unique_ptr<ChoicePracticeBloc> bloc;
  QStringList messages;
};

TEST_F(ChoicePracticeBlocTest, EachWordIsAskedOnceAndTheRunCompletesOnceWithItsErrorsAndTime) {
  started(session({"apple", "cat", "dog"}));
  ASSERT_EQ(state().phase, ChoicePracticePhase::answering);
  EXPECT_EQ(state().options.size(), 4);
  EXPECT_EQ(state().options[*state().correctOptionIndex].word, QStringLiteral("apple"));

  answer(false);
  EXPECT_EQ(state().phase, ChoicePracticePhase::feedback);
  EXPECT_EQ(state().errorCounts.value(0), 1);
  wait(599);
  EXPECT_EQ(state().currentIndex, 0);
  wait(1);
  EXPECT_EQ(state().currentIndex, 1);
  EXPECT_EQ(state().phase, ChoicePracticePhase::answering);

  answer(true);
  answer(true);  // a second tap during the verdict changes nothing
  wait(600);
  send(ChoicePracticeSkipRequestedEvent{});  // the last word: a skip counts and completes
  ASSERT_EQ(state().phase, ChoicePracticePhase::completed);
  EXPECT_EQ(state().completionRevision, 1);
  ASSERT_TRUE(state().completion);
  const auto& results = state().completion->results;
  ASSERT_EQ(results.size(), 3);
  EXPECT_EQ(results[0].errorCount, 1);
  EXPECT_EQ(results[1].errorCount, 0);
  EXPECT_EQ(results[2].errorCount, 1);
  EXPECT_EQ(state().completion->elapsed, std::chrono::milliseconds(1200));
  send(ChoicePracticeAdvanceRequestedEvent{});
  send(ChoicePracticeSkipRequestedEvent{});
  EXPECT_EQ(state().completionRevision, 1);
}

TEST_F(ChoicePracticeBlocTest, OneHintPerQuestionRemovesTwoWrongOptionsThatCannotBePicked) {
  started(session({"apple", "cat"}));
  send(ChoicePracticeHintRequestedEvent{});
  ASSERT_EQ(state().eliminatedOptionIndexes.size(), 2);
  EXPECT_FALSE(state().eliminatedOptionIndexes.contains(*state().correctOptionIndex));
  const QSet<int> first = state().eliminatedOptionIndexes;
  send(ChoicePracticeHintRequestedEvent{});
  EXPECT_EQ(state().eliminatedOptionIndexes, first);
  send(ChoicePracticeOptionSelectedEvent{*first.begin()});
  EXPECT_EQ(state().phase, ChoicePracticePhase::answering);
  EXPECT_TRUE(state().errorCounts.isEmpty());  // a hint is no error
  answer(true);
  wait(600);
  EXPECT_TRUE(state().eliminatedOptionIndexes.isEmpty());
}

TEST_F(ChoicePracticeBlocTest, ThePronunciationPlaysOnEveryQuestionAndOnlyTheLatestPlaybackClearsTheFlag) {
  FreePracticeSessionParams s = session({"apple", "cat", "dog"}, PracticeModeType::cnEnChoice);
  s.words[1].audioUrl.clear();
  started(s);
  ASSERT_EQ(player->plays.size(), 1);
  EXPECT_TRUE(state().isAudioPlaying);

  send(ChoicePracticeAudioRequestedEvent{});  // the first playback is stopped, its end ignored
  ASSERT_EQ(player->plays.size(), 2);
  EXPECT_TRUE(state().isAudioPlaying);
  player->settle(true);
  test::pumpPractice();
  EXPECT_FALSE(state().isAudioPlaying);

  send(ChoicePracticeAudioRequestedEvent{});
  player->failPlay();
  test::pumpPractice();
  EXPECT_EQ(state().errorMessage, QStringLiteral("发音播放失败，请重试或跳过"));
  const int revision = state().errorRevision;

  // Leaving the foreground stops the sound, not the verdict's timer.
  send(ChoicePracticeAudioRequestedEvent{});
  answer(true);
  EXPECT_EQ(state().phase, ChoicePracticePhase::feedback);
  send(ChoicePracticeAudioRequestedEvent{});  // no effect during the verdict
  EXPECT_EQ(player->plays.size(), 4);
  send(ChoicePracticeLifecyclePausedEvent{});
  wait(600);
  EXPECT_EQ(state().currentIndex, 1);
  // A word without a pronunciation says so each time it is shown.
  EXPECT_EQ(state().errorMessage, QStringLiteral("该单词暂无发音"));
  EXPECT_EQ(state().errorRevision, revision + 1);
  EXPECT_FALSE(state().isAudioPlaying);
}

TEST_F(ChoicePracticeBlocTest, LaterWordsThatCannotBeAskedArePassedOverAndAFailedRequestIsRetried) {
  FreePracticeSessionParams s = session({"apple", "ghost", "cat", "bare", "dog"});
  s.words[1] = practiceWordPlaceholder(QStringLiteral("ghost"));  // the answer lacks it
  s.words[3] = practiceWordPlaceholder(QStringLiteral("bare"));   // answered without a meaning
  WordDetail bare;
  bare.wordInfoId = 77;
  bare.word = QStringLiteral("bare");
  bare.phonetic = QStringLiteral("/beə/");
  details->know(bare);
  started(s);

  answer(true);
  wait(600);
  EXPECT_EQ(state().currentIndex, 2);
  EXPECT_EQ(messages, QStringList{QStringLiteral("该单词暂无详情，已跳过")});
  answer(false);
  wait(600);
  EXPECT_EQ(state().currentIndex, 4);
  EXPECT_EQ(messages.value(1), QStringLiteral("可用选项不足，已跳过该单词"));
  answer(true);
  wait(600);
  ASSERT_TRUE(state().completion);
  const auto& results = state().completion->results;
  ASSERT_EQ(results.size(), 5);
  EXPECT_EQ(results[1].errorCount, std::nullopt);
  EXPECT_EQ(results[2].errorCount, 1);
  EXPECT_EQ(results[3].errorCount, std::nullopt);
  EXPECT_EQ(results[3].detail.phonetic, QStringLiteral("/beə/"));

  // A request that fails keeps the question; a skip tries the move again.
  FreePracticeSessionParams t = session({"apple", "late", "cat"});
  t.words[1] = practiceWordPlaceholder(QStringLiteral("late"));
  details->know(choiceWord(88, QStringLiteral("late")));
  details->failure = std::make_exception_ptr(
      HttpException(HttpException::Kind::ConnectionError, RequestOptions{}, QStringLiteral("refused")));
  started(t);
  answer(true);
  wait(600);
  EXPECT_EQ(state().currentIndex, 0);
  EXPECT_EQ(state().phase, ChoicePracticePhase::answering);
  EXPECT_EQ(state().errorMessage, QStringLiteral("单词详情加载失败，请重试"));
  details->failure = nullptr;
  send(ChoicePracticeSkipRequestedEvent{});
  EXPECT_EQ(state().currentIndex, 1);
  EXPECT_EQ(state().errorCounts.value(0), 1);
}

TEST_F(ChoicePracticeBlocTest, TheStartAsksTheFirstAskableWordOrSaysThereIsNone) {
  FreePracticeSessionParams none;
  none.mode = PracticeModeType::enCnChoice;
  started(none);
  EXPECT_EQ(state().phase, ChoicePracticePhase::ready);
  EXPECT_EQ(state().errorMessage, QStringLiteral("没有可用的选择题"));
  started(session({"apple", "cat"}, PracticeModeType::spelling));
  EXPECT_EQ(state().errorMessage, QStringLiteral("没有可用的选择题"));

  FreePracticeSessionParams s = session({"ghost", "apple"});
  s.words[0] = practiceWordPlaceholder(QStringLiteral("ghost"));
  started(s);
  EXPECT_EQ(state().phase, ChoicePracticePhase::answering);
  EXPECT_EQ(state().currentIndex, 1);
  EXPECT_TRUE(state().skippedIndexes.contains(0));

  // Closing silences the player and nothing more is emitted.
  const ChoicePracticeState before = state();
  bloc->close();
  EXPECT_TRUE(player->disposed);
  player->settle(true);
  test::pumpPractice();
  EXPECT_EQ(state(), before);
}

}  // namespace
}  // namespace lk
