// The spelling controller on a fake player and detail repository, with the
// feedback timer and the stopwatch on a manual clock.
#include "features/vocabulary/presentation/bloc/spelling_practice_bloc.h"
#include "platform/http/http_exception.h"
#include "tests/features/vocabulary/fake_practice_player.h"
#include "tests/features/vocabulary/free_practice_word_selection_fakes.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

WordDetail spellingWord(qint64 id, const QString& word) {
  WordDetail d;
  d.wordInfoId = id;
  d.word = word;
  d.chinese = QStringLiteral("义-") + word;
  d.audioUrl = QStringLiteral("http://127.0.0.1:9/") + word + QStringLiteral(".wav");
  return d;
}

class SpellingPracticeBlocTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::setShared(&clock); }
  void TearDown() override {
    bloc.reset();
    test::pumpPractice();
    Clock::setShared(nullptr);
  }

  static FreePracticeSessionParams session(const QStringList& words) {
    FreePracticeSessionParams s;
    s.mode = PracticeModeType::spelling;
    qint64 id = 100;
    for (const QString& w : words) s.words.push_back(spellingWord(++id, w));
    return s;
  }
  SpellingPracticeBloc& started(FreePracticeSessionParams s) {
    bloc = std::make_unique<SpellingPracticeBloc>(std::move(s), details, player);
    messages.clear();
    QObject::connect(bloc.get(), &SpellingPracticeBloc::stateUpdated, [this, seen = 0]() mutable {
      if (bloc->state().errorRevision == seen) return;
      seen = bloc->state().errorRevision;
      messages << bloc->state().errorMessage.value_or(QString());
    });
    send(SpellingPracticeStartedEvent{});
    return *bloc;
  }
  const SpellingPracticeState& state() const { return bloc->state(); }
  void send(SpellingPracticeEvent event) {
    bloc->add(std::move(event));
    test::pumpPractice();
  }
  void type(const QString& text) { send(SpellingPracticeInputChangedEvent{text}); }
  void hint() { send(SpellingPracticeHintRequestedEvent{}); }
  void wait(int ms) {
    clock.advance(ms);
    test::pumpPractice();
  }

  ManualClock clock;
  std::shared_ptr<test::FakePracticePlayer> player = std::make_shared<test::FakePracticePlayer>();
  std::shared_ptr<test::FakePracticeDetails> details = std::make_shared<test::FakePracticeDetails>();
  std::unique_ptr<SpellingPracticeBloc> bloc;
  QStringList messages;
};

TEST_F(SpellingPracticeBlocTest, SlotsInputFilteringAndHints) {
  struct Step {
    enum Kind { type, hint } kind;
    QString text;
  };
  struct Case {
    QString word;
    std::vector<Step> steps;
    QString shown;  // the shown letters, "_" for an empty slot
    std::optional<bool> verdict;
  };
  const std::vector<Case> cases = {
      {"ice cream", {{Step::type, "icecream"}}, "icecream", true},
      {"ice cream", {{Step::type, "ICECREAM"}}, "ICECREAM", true},
      {"ice cream", {{Step::type, "IceCream"}}, "IceCream", true},
      {"ice cream", {{Step::type, "ice crea"}}, "icecrea_", std::nullopt},
      {"T-shirt", {{Step::type, "tshirt"}}, "tshirt", true},
      {"cat", {{Step::type, "c-a t!"}}, "cat", true},
      {"cat", {{Step::type, "c4a"}}, "ca_", std::nullopt},
      {"cat", {{Step::type, "catalogue"}}, "cat", true},
      {"cat", {{Step::type, "cot"}}, "cot", false},
      {"cat", {{Step::hint, ""}}, "c__", std::nullopt},
      {"cat", {{Step::type, "x"}, {Step::hint, ""}}, "xa_", std::nullopt},
      {"cat", {{Step::type, "x"}, {Step::hint, ""}, {Step::type, "xt"}}, "xat", false},
      {"cat", {{Step::hint, ""}, {Step::type, "at"}}, "cat", true},
      {"cat", {{Step::hint, ""}, {Step::hint, ""}, {Step::hint, ""}}, "cat", true},
      {"cat", {{Step::type, "ca"}, {Step::hint, ""}}, "cat", true},
  };
  for (const Case& c : cases) {
    started(session({c.word, "next"}));
    for (const Step& step : c.steps) step.kind == Step::type ? type(step.text) : hint();
    QString shown;
    for (const QString& letter : state().displayLetters()) shown += letter.isEmpty() ? QStringLiteral("_") : letter;
    const std::string name = (c.word + QStringLiteral(" / ") + shown).toStdString();
    EXPECT_EQ(shown, c.shown) << name;
    EXPECT_EQ(state().wasCorrect, c.verdict) << name;
    EXPECT_EQ(state().phase, c.verdict ? SpellingPracticePhase::feedback : SpellingPracticePhase::answering) << name;
    EXPECT_EQ(state().errorCounts.value(0), c.verdict == false ? 1 : 0) << name;
  }
  EXPECT_EQ(bloc->currentExpectedLetters(), QStringLiteral("cat"));
}

TEST_F(SpellingPracticeBlocTest, AFullAnswerIsGatedButHintsStopAtTheTypedEnd) {
  started(session({"cat"}));
  type("cat");
  hint();  // outside answering
  EXPECT_TRUE(state().hintedIndexes.isEmpty());
  wait(600);
  started(session({"cat"}));
  type("ca");
  hint();
  EXPECT_EQ(state().phase, SpellingPracticePhase::feedback);
  hint();  // nothing free any more
  EXPECT_EQ(state().hintedIndexes, QSet<int>({2}));
}

TEST_F(SpellingPracticeBlocTest, WrongAnswersRetryTheWordWithHintsKeptAndTheRunCompletesOnce) {
  started(session({"cat", "dog"}));
  hint();
  type("ot");
  EXPECT_EQ(state().wasCorrect, false);
  EXPECT_EQ(state().errorCounts.value(0), 1);
  wait(599);
  EXPECT_EQ(state().phase, SpellingPracticePhase::feedback);
  wait(1);
  EXPECT_EQ(state().phase, SpellingPracticePhase::answering);
  EXPECT_EQ(state().currentIndex, 0);
  EXPECT_EQ(state().input, QString());
  EXPECT_EQ(state().hintedIndexes, QSet<int>({0}));
  type("xx");
  wait(600);
  send(SpellingPracticeSkipRequestedEvent{});
  EXPECT_EQ(state().currentIndex, 1);
  EXPECT_TRUE(state().hintedIndexes.isEmpty());
  type("dog");
  wait(600);
  ASSERT_EQ(state().phase, SpellingPracticePhase::completed);
  ASSERT_TRUE(state().completion);
  const auto& results = state().completion->results;
  ASSERT_EQ(results.size(), 2);
  EXPECT_EQ(results[0].errorCount, 3);
  EXPECT_EQ(results[1].errorCount, 0);
  EXPECT_EQ(state().completion->elapsed, std::chrono::milliseconds(1800));
  EXPECT_EQ(state().completion->mode, PracticeModeType::spelling);
  send(SpellingPracticeSkipRequestedEvent{});
  send(SpellingPracticeFeedbackFinishedEvent{});
  EXPECT_EQ(state().completionRevision, 1);
  // The words came resolved: no request was made.
  EXPECT_TRUE(details->calls.empty());
}

TEST_F(SpellingPracticeBlocTest, OnlyTheLatestPronunciationClearsTheFlagAndLeavingStopsSoundNotTheVerdict) {
  FreePracticeSessionParams s = session({"cat", "dog", "egg"});
  s.words[1].audioUrl.clear();
  started(s);
  EXPECT_TRUE(player->plays.isEmpty());  // nothing plays by itself
  send(SpellingPracticeAudioRequestedEvent{});
  send(SpellingPracticeAudioRequestedEvent{});
  ASSERT_EQ(player->plays.size(), 2);
  EXPECT_TRUE(state().isAudioPlaying);  // the first one's stop did not clear it
  player->settle(true);
  test::pumpPractice();
  EXPECT_FALSE(state().isAudioPlaying);

  send(SpellingPracticeAudioRequestedEvent{});
  player->failPlay();
  test::pumpPractice();
  EXPECT_EQ(messages.value(messages.size() - 1), QStringLiteral("发音播放失败，请重试"));

  send(SpellingPracticeAudioRequestedEvent{});
  type("cat");
  EXPECT_TRUE(state().isAudioPlaying);
  send(SpellingPracticeLifecyclePausedEvent{});
  EXPECT_FALSE(state().isAudioPlaying);
  EXPECT_FALSE(player->pending);
  wait(600);
  EXPECT_EQ(state().currentIndex, 1);
  send(SpellingPracticeAudioRequestedEvent{});
  EXPECT_EQ(messages.value(messages.size() - 1), QStringLiteral("该单词暂无发音"));
  bloc->close();
  EXPECT_TRUE(player->disposed);
}

WordDetail spellingPlaceholder(const QString& word) {
  WordDetail d;
  d.word = word;
  return d;
}

std::exception_ptr spellingTransportFailure() {
  return std::make_exception_ptr(
      HttpException(HttpException::Kind::ConnectionError, RequestOptions{}, QStringLiteral("refused")));
}

TEST_F(SpellingPracticeBlocTest, WordsThatCannotBeAskedArePassedOverWithTheirResultsKept) {
  FreePracticeSessionParams s = session({"cat", "...", "dog", "egg"});
  s.words[2] = spellingPlaceholder(QStringLiteral("dog"));  // the service knows nothing of it
  s.words[3] = spellingPlaceholder(QStringLiteral("Egg"));
  details->know(spellingWord(7, QStringLiteral("egg")));
  started(s);
  type("cat");
  wait(600);
  EXPECT_EQ(state().currentIndex, 3);
  EXPECT_EQ(messages, QStringList({QStringLiteral("该单词不支持拼写练习，已跳过"), QStringLiteral("该单词暂无详情，已跳过")}));
  type("egg");
  wait(600);
  ASSERT_TRUE(state().completion);
  const auto& results = state().completion->results;
  ASSERT_EQ(results.size(), 4);
  EXPECT_EQ(results[0].errorCount, 0);
  EXPECT_EQ(results[1].errorCount, std::nullopt);
  EXPECT_EQ(results[2].errorCount, std::nullopt);
  EXPECT_EQ(results[3].errorCount, 0);
  EXPECT_EQ(results[3].detail.wordInfoId, 7);
  EXPECT_EQ(results[3].detail.word, QStringLiteral("Egg"));
}

TEST_F(SpellingPracticeBlocTest, AFailedRequestKeepsTheAnsweredWordForARetry) {
  FreePracticeSessionParams s = session({"cat", "dog"});
  s.words[1] = spellingPlaceholder(QStringLiteral("dog"));
  details->failure = spellingTransportFailure();
  started(s);
  type("cat");
  wait(600);
  EXPECT_EQ(state().currentIndex, 0);
  EXPECT_EQ(state().phase, SpellingPracticePhase::answering);
  EXPECT_EQ(messages, QStringList({QStringLiteral("单词详情加载失败，请重试")}));
  details->failure = nullptr;
  details->know(spellingWord(9, QStringLiteral("dog")));
  send(SpellingPracticeSkipRequestedEvent{});
  EXPECT_EQ(state().currentIndex, 1);
  type("dog");
  wait(600);
  ASSERT_TRUE(state().completion);
  EXPECT_EQ(state().completion->results[0].errorCount, 1);
  EXPECT_EQ(state().completion->results[1].errorCount, 0);
}

TEST_F(SpellingPracticeBlocTest, StartMessagesWithNothingToAsk) {
  started(FreePracticeSessionParams{});
  EXPECT_EQ(messages, QStringList({QStringLiteral("没有可练习的单词")}));
  FreePracticeSessionParams s = session({"cat"});
  s.words[0] = spellingPlaceholder(QStringLiteral("cat"));
  details->failure = spellingTransportFailure();
  started(s);
  EXPECT_EQ(state().phase, SpellingPracticePhase::ready);
  EXPECT_EQ(messages, QStringList({QStringLiteral("单词详情加载失败，请重试")}));
  send(SpellingPracticeStartedEvent{});  // not retried
  EXPECT_EQ(details->calls.size(), 1u);
  started(session({"123", "!"}));
  EXPECT_EQ(state().phase, SpellingPracticePhase::ready);
  EXPECT_EQ(messages.size(), 3);
  EXPECT_EQ(messages.last(), QStringLiteral("没有可练习的单词"));
}

}  // namespace
}  // namespace lk
