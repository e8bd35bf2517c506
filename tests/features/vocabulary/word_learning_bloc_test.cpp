// The learning session over in-memory repositories, on a manual clock and a
// random source that keeps every order: session words and ids, the first
// details, preloading ahead, choices, review passes, completion and restarts.
#include "features/vocabulary/presentation/bloc/word_learning_bloc.h"
#include "tests/features/vocabulary/word_learning_fakes.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::bareWord;
using test::learningDetailOf;
using test::learningWord;
using test::pumpLearning;

class WordLearningBlocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::setShared(&clock);
    study = std::make_shared<test::FakeLearningStudy>();
    details = std::make_shared<test::FakeLearningDetails>();
  }
  void TearDown() override {
    bloc.reset();
    pumpLearning();
    Clock::setShared(nullptr);
  }

  // Params of `words`; every word's detail is known to the detail service.
  WordLearningParams paramsOf(const std::vector<StudyWord>& words, WordStudyType type = WordStudyType::newWords) {
    WordLearningParams params;
    params.planId = 101;
    params.date = QStringLiteral("2024-05-08");
    params.studyType = type;
    params.words = words;
    return params;
  }
  std::vector<StudyWord> knownWords(int count) {
    std::vector<StudyWord> words;
    for (int i = 0; i < count; ++i) {
      words.push_back(learningWord(i));
      details->know(learningDetailOf(words.back()));
    }
    return words;
  }
  // Words that arrive as bare texts; the detail service knows them all.
  std::vector<StudyWord> bareKnownWords(int count) {
    std::vector<StudyWord> words;
    for (const StudyWord& word : knownWords(count)) words.push_back(bareWord(word.word, word.wordInfoId));
    return words;
  }

  void start(WordLearningParams params) {
    // Keeps every order: no shuffle changes anything.
    bloc = std::make_unique<WordLearningBloc>(study, std::move(params), details,
                                              [](std::size_t bound) { return bound - 1; });
    bloc->add(WordLearningStartedEvent{});
    pumpLearning();
  }
  const WordLearningActiveState& active() {
    const auto* state = std::get_if<WordLearningActiveState>(&bloc->state());
    EXPECT_TRUE(state);
    static const WordLearningActiveState none;
    return state ? *state : none;
  }
  // Detail → question → the answer of `chosenId` (the current word's when 0) → 600 ms.
  void answer(std::int64_t chosenId = 0) {
    bloc->add(WordLearningShowQuestionEvent{});
    pumpLearning();
    bloc->add(WordLearningSelectAnswerEvent{chosenId ? chosenId : active().currentWord.wordInfoId});
    pumpLearning();
    clock.advance(WordLearningBloc::kAdvanceDelayMs);
    pumpLearning();
  }

  ManualClock clock;
  std::shared_ptr<test::FakeLearningStudy> study;
  std::shared_ptr<test::FakeLearningDetails> details;
  std::unique_ptr<WordLearningBloc> bloc;
};

TEST_F(WordLearningBlocTest, WordsThatDifferOnlyInCaseAndSpaceAreOneSessionWord) {
  StudyWord apple = learningWord(1, QStringLiteral(" Apple"));
  details->know(learningDetailOf(learningWord(1, QStringLiteral("apple"))));
  start(paramsOf({apple, bareWord(QStringLiteral("apple ")), bareWord(QStringLiteral("APPLE"))}));
  ASSERT_EQ(active().originalWords.size(), 1u);
  EXPECT_EQ(active().currentWord.word, QStringLiteral("Apple"));
  EXPECT_EQ(active().roundTotal, 1);
  // The first request asks for the trimmed text, fresh, for the plan.
  ASSERT_EQ(details->calls.size(), 1u);
  EXPECT_EQ(details->calls[0].words, QStringList{QStringLiteral("Apple")});
  EXPECT_EQ(details->calls[0].planId, std::optional<int>(101));
  EXPECT_TRUE(details->calls[0].forceRemote);

  answer();
  EXPECT_EQ(active().phase, WordLearningPhase::summary);
  ASSERT_EQ(study->completions.size(), 1u);
  EXPECT_EQ(study->completions[0].words, QStringList{QStringLiteral("Apple")});
  EXPECT_EQ(study->completions[0].planId, 101);
  EXPECT_EQ(study->completions[0].studyType, WordStudyType::newWords);
}

TEST_F(WordLearningBlocTest, WordsWithoutOrWithATakenIdGetNegativeSessionIds) {
  const std::vector<StudyWord> words{bareWord(QStringLiteral("a")), bareWord(QStringLiteral("b")),
                                     bareWord(QStringLiteral("c"), 7), bareWord(QStringLiteral("d"), 7)};
  for (const StudyWord& word : words) {
    StudyWord detailed = learningWord(0, word.word);
    detailed.wordInfoId = 0;  // the service names no id either
    detailed.chinese = word.word + QStringLiteral("的意思");
    details->know(learningDetailOf(detailed));
  }
  start(paramsOf(words));
  std::vector<std::int64_t> ids;
  for (const StudyWord& word : active().originalWords) ids.push_back(word.wordInfoId);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{-1, -2, 7, -4}));
}

TEST_F(WordLearningBlocTest, DetailsArePreloadedFiveWordsAhead) {
  std::vector<StudyWord> words = bareKnownWords(12);
  start(paramsOf(words));
  ASSERT_EQ(details->calls.size(), 1u);
  EXPECT_EQ(details->calls[0].words.size(), 10);
  // The first ten came with the start: advancing to the 2nd to 5th word asks nothing.
  for (int position = 2; position <= 5; ++position) {
    answer();
    EXPECT_EQ(active().currentPosition, position);
  }
  EXPECT_EQ(details->calls.size(), 1u);
  answer();  // to the 6th: the 11th is preloaded
  ASSERT_EQ(details->calls.size(), 2u);
  EXPECT_EQ(details->calls[1].words, QStringList{QStringLiteral("w10")});
  EXPECT_EQ(details->calls[1].planId, std::nullopt);
  EXPECT_FALSE(details->calls[1].forceRemote);
  answer();  // to the 7th: the 12th
  ASSERT_EQ(details->calls.size(), 3u);
  EXPECT_EQ(details->calls[2].words, QStringList{QStringLiteral("w11")});
  // Known words are never asked again.
  for (int position = 8; position <= 12; ++position) answer();
  EXPECT_EQ(active().currentPosition, 12);
  EXPECT_EQ(details->calls.size(), 3u);
  EXPECT_EQ(active().originalWords[10].chinese, QStringLiteral("意思10"));
}

TEST_F(WordLearningBlocTest, AWordIsRequestedOnceAtATimeAndAFailureCanBeRetried) {
  std::vector<StudyWord> words = bareKnownWords(12);
  details->delayMs = 1000;
  details->fails = [](const test::FakeLearningDetails::Call& call) { return call.words == QStringList{"w10"}; };
  start(paramsOf(words));
  clock.advance(1000);
  pumpLearning();
  for (int i = 0; i < 5; ++i) answer();  // the 11th word's preload starts and fails later
  EXPECT_EQ(active().currentPosition, 6);
  clock.advance(1000);
  pumpLearning();
  for (int i = 0; i < 4; ++i) {
    answer();
    clock.advance(1000);
    pumpLearning();
  }
  ASSERT_EQ(active().currentPosition, 10);
  // The 11th is still unknown: the advance asks for it on demand and fails.
  const size_t before = details->calls.size();
  answer();
  clock.advance(1000);
  pumpLearning();
  EXPECT_EQ(details->calls.size(), before + 1);
  EXPECT_EQ(active().currentPosition, 10);
  EXPECT_EQ(active().detailLoadError, std::optional<QString>(QStringLiteral("单词详情加载失败，请重试")));
  EXPECT_EQ(active().detailLoadRevision, 1);
  ASSERT_TRUE(active().selectedAnswerWordId);

  // Two retries while one request runs: one request, one move.
  details->fails = nullptr;
  bloc->add(WordLearningAdvanceEvent{});
  bloc->add(WordLearningAdvanceEvent{});
  pumpLearning();
  clock.advance(1000);
  pumpLearning();
  EXPECT_EQ(details->calls.size(), before + 2);
  EXPECT_EQ(active().currentPosition, 11);
  EXPECT_EQ(active().detailLoadRevision, 0);
  EXPECT_EQ(active().detailLoadError, std::nullopt);
}

TEST_F(WordLearningBlocTest, ChoicesHaveDistinctMeanings) {
  struct Case {
    const char* name;
    std::vector<QString> meanings;
    size_t choices;
  };
  const Case cases[] = {
      {"one word", {QStringLiteral("苹果")}, 1},
      {"four words, one meaning", {QStringLiteral("苹果"), QStringLiteral("苹果 "), QStringLiteral("苹果"), QStringLiteral("苹果")}, 1},
      {"empty meanings count as one", {QString(), QString(), QStringLiteral("猫")}, 2},
      {"five meanings", {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五")}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    details->known.clear();
    std::vector<StudyWord> words;
    for (size_t i = 0; i < c.meanings.size(); ++i) {
      StudyWord word = learningWord(int(i));
      word.chinese = c.meanings[i];
      if (c.meanings[i].isEmpty()) word.phonetic.clear(), word.audioUrl.clear(), word.sample.clear();
      words.push_back(word);
      details->know(learningDetailOf(word));
    }
    start(paramsOf(words));
    bloc->add(WordLearningShowQuestionEvent{});
    pumpLearning();
    ASSERT_EQ(active().phase, WordLearningPhase::question);
    EXPECT_EQ(active().answerOptions.size(), c.choices);
    QSet<QString> seen;
    bool hasCurrent = false;
    for (const StudyWord& option : active().answerOptions) {
      seen.insert(option.displayMeaning().toLower());
      hasCurrent = hasCurrent || option.wordInfoId == active().currentWord.wordInfoId;
    }
    EXPECT_EQ(size_t(seen.size()), c.choices);
    EXPECT_TRUE(hasCurrent);
  }
}

TEST_F(WordLearningBlocTest, WrongWordsComeBackAtMostTwice) {
  std::vector<StudyWord> words = knownWords(3);
  start(paramsOf(words));
  const std::int64_t a = 100, b = 101, c = 102;
  answer(b);  // a wrong
  answer(a);  // b wrong
  answer();   // c right
  // The first review pass: a and b, in the order of the wrong answers.
  EXPECT_EQ(active().wrongWordRound, 1);
  EXPECT_EQ(active().roundTotal, 2);
  EXPECT_EQ(active().currentPosition, 1);
  EXPECT_EQ(active().currentWord.wordInfoId, a);
  answer(c);  // a wrong again
  EXPECT_EQ(active().currentPosition, 2);
  answer();   // b right: done with b
  EXPECT_EQ(active().wrongWordRound, 2);
  EXPECT_EQ(active().roundTotal, 1);
  EXPECT_EQ(active().currentWord.wordInfoId, a);
  answer(b);  // a's third wrong answer: not repeated again
  EXPECT_EQ(active().phase, WordLearningPhase::summary);
  EXPECT_EQ(active().errorCounts, (std::map<std::int64_t, int>{{a, 3}, {b, 1}}));
  ASSERT_EQ(study->completions.size(), 1u);
  EXPECT_EQ(study->completions[0].words, (QStringList{"w0", "w1", "w2"}));
}

TEST_F(WordLearningBlocTest, OnlyTheFirstAnswerAmongTheChoicesCounts) {
  std::vector<StudyWord> words = knownWords(2);
  start(paramsOf(words));
  bloc->add(WordLearningShowQuestionEvent{});
  pumpLearning();
  const WordLearningActiveState asked = active();
  bloc->add(WordLearningSelectAnswerEvent{999});  // not a choice
  pumpLearning();
  EXPECT_EQ(active(), asked);
  bloc->add(WordLearningSelectAnswerEvent{101});
  bloc->add(WordLearningSelectAnswerEvent{100});  // a second answer
  pumpLearning();
  EXPECT_EQ(active().selectedAnswerWordId, std::optional<std::int64_t>(101));
  EXPECT_EQ(active().wasAnswerCorrect, std::optional<bool>(false));
  EXPECT_EQ(active().errorCounts.at(100), 1);
  clock.advance(599);
  pumpLearning();
  EXPECT_EQ(active().currentPosition, 1);
  clock.advance(1);
  pumpLearning();
  EXPECT_EQ(active().currentPosition, 2);
  EXPECT_EQ(active().phase, WordLearningPhase::detail);
}

TEST_F(WordLearningBlocTest, ARetriedCompletionSendsTheSameSeconds) {
  std::vector<StudyWord> words = knownWords(2);
  study->completionFailures = 1;
  start(paramsOf(words, WordStudyType::reviewWords));
  clock.advance(30'000);
  answer();
  clock.advance(34'900);
  answer();  // 66.1 s after the first word
  EXPECT_EQ(active().phase, WordLearningPhase::summary);
  EXPECT_FALSE(active().isSubmitting);
  EXPECT_EQ(active().submissionError, std::optional<QString>(QStringLiteral("保存失败")));
  EXPECT_FALSE(active().isCompletionSaved);
  clock.advance(20'000);
  bloc->add(WordLearningRetryCompletionEvent{});
  pumpLearning();
  ASSERT_EQ(study->completions.size(), 2u);
  EXPECT_EQ(study->completions[0].seconds, 66);
  EXPECT_EQ(study->completions[1].seconds, 66);
  EXPECT_EQ(study->completions[1].studyType, WordStudyType::reviewWords);
  EXPECT_TRUE(active().isCompletionSaved);
  EXPECT_EQ(active().submissionError, std::nullopt);
  // Saved: a further retry sends nothing.
  bloc->add(WordLearningRetryCompletionEvent{});
  pumpLearning();
  EXPECT_EQ(study->completions.size(), 2u);
}

TEST_F(WordLearningBlocTest, TheStartFailsWithoutTheFirstDetailsAndCanBeRestarted) {
  std::vector<StudyWord> words = knownWords(3);
  // Every word carries its detail, yet the first request failing fails the start.
  details->fails = [](const auto&) { return true; };
  start(paramsOf(words));
  EXPECT_EQ(bloc->state(), WordLearningState(WordLearningLoadFailureState{QStringLiteral("服务繁忙")}));

  // Restarted, one of the first ten is neither carried nor returned.
  details->fails = nullptr;
  details->delayMs = 500;
  WordLearningParams partial = paramsOf({bareWord(QStringLiteral("w0")), bareWord(QStringLiteral("nowhere"))});
  bloc = std::make_unique<WordLearningBloc>(study, partial, details, [](std::size_t bound) { return bound - 1; });
  bloc->add(WordLearningStartedEvent{});
  pumpLearning();
  clock.advance(500);
  pumpLearning();
  EXPECT_EQ(bloc->state(), WordLearningState(WordLearningLoadFailureState{QStringLiteral("部分单词详情暂不可用，请重试")}));

  // The failure stays on screen while the restart loads.
  details->know(learningDetailOf(learningWord(7, QStringLiteral("nowhere"))));
  bloc->add(WordLearningStartedEvent{});
  pumpLearning();
  EXPECT_TRUE(std::holds_alternative<WordLearningLoadFailureState>(bloc->state()));
  clock.advance(500);
  pumpLearning();
  EXPECT_EQ(active().roundTotal, 2);
  EXPECT_EQ(active().currentPosition, 1);
}

TEST_F(WordLearningBlocTest, BlankWordsGiveTheEmptyStateWithoutARequest) {
  start(paramsOf({bareWord(QStringLiteral("  ")), bareWord(QString())}));
  EXPECT_EQ(bloc->state(), WordLearningState(WordLearningEmptyState{}));
  EXPECT_TRUE(details->calls.empty());
}

TEST_F(WordLearningBlocTest, ClosingCancelsThePendingAdvance) {
  std::vector<StudyWord> words = knownWords(2);
  start(paramsOf(words));
  bloc->add(WordLearningShowQuestionEvent{});
  pumpLearning();
  bloc->add(WordLearningSelectAnswerEvent{100});
  pumpLearning();
  EXPECT_EQ(clock.activeTimerCount(), 1);
  const WordLearningState answered = bloc->state();
  bloc->close();
  EXPECT_EQ(clock.activeTimerCount(), 0);
  clock.advance(1000);
  pumpLearning();
  EXPECT_EQ(bloc->state(), answered);
}

}  // namespace
}  // namespace lk
