// The "今日学习" controller over an in-memory repository: both lists, either
// one failing and retried, and membership refusals counted once per refusal.
#include "features/vocabulary/presentation/bloc/word_study_entry_bloc.h"
#include "tests/features/vocabulary/word_learning_fakes.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::learningWord;
using test::pumpLearning;

class WordStudyEntryBlocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    study = std::make_shared<test::FakeLearningStudy>();
    study->newWords = DailyWordList{101, QStringLiteral("2024-05-08"), {learningWord(0), learningWord(1)}};
    study->reviewWords = DailyWordList{0, QStringLiteral("2024-05-08"), {learningWord(5)}};
  }
  std::unique_ptr<WordStudyEntryBloc> load() {
    auto bloc = std::make_unique<WordStudyEntryBloc>(study, 101);
    membership = std::make_unique<QSignalSpy>(bloc.get(), &WordStudyEntryBloc::membershipRequired);
    bloc->load();
    pumpLearning();
    return bloc;
  }

  std::shared_ptr<test::FakeLearningStudy> study;
  std::unique_ptr<QSignalSpy> membership;
};

TEST_F(WordStudyEntryBlocTest, BothListsLoadIntoTheirTiles) {
  auto bloc = load();
  EXPECT_FALSE(bloc->isLoadingNewWords());
  EXPECT_FALSE(bloc->isLoadingReviewWords());
  EXPECT_EQ(bloc->newWordsCount(), 2);
  EXPECT_EQ(bloc->reviewWordsCount(), 1);

  const auto review = bloc->paramsFor(WordStudyType::reviewWords);
  ASSERT_TRUE(review);
  EXPECT_EQ(review->studyType, WordStudyType::reviewWords);
  EXPECT_EQ(review->planId, 101);  // the list names plan 0: the sheet's plan
  EXPECT_EQ(review->date, QStringLiteral("2024-05-08"));
  EXPECT_EQ(review->words, study->reviewWords.words);
  EXPECT_EQ(bloc->learningParams(1).value<WordLearningParams>().words, study->newWords.words);
}

TEST_F(WordStudyEntryBlocTest, AFailedListShowsItsMessageUntilARetrySucceeds) {
  for (WordStudyType failing : {WordStudyType::newWords, WordStudyType::reviewWords}) {
    const bool isNew = failing == WordStudyType::newWords;
    SCOPED_TRACE(isNew ? "new words" : "review words");
    (isNew ? study->newFailure : study->reviewFailure) = WordStudyException(500, QStringLiteral("服务繁忙"));
    auto bloc = load();
    EXPECT_EQ(isNew ? bloc->newWordsError() : bloc->reviewWordsError(), QStringLiteral("服务繁忙"));
    EXPECT_EQ(isNew ? bloc->reviewWordsError() : bloc->newWordsError(), QString());
    EXPECT_FALSE(bloc->paramsFor(failing));
    EXPECT_TRUE(bloc->paramsFor(isNew ? WordStudyType::reviewWords : WordStudyType::newWords));

    bloc->retry(isNew ? 1 : 2);
    pumpLearning();
    EXPECT_EQ(isNew ? bloc->newWordsError() : bloc->reviewWordsError(), QString());
    EXPECT_TRUE(bloc->paramsFor(failing));
    EXPECT_EQ(membership->count(), 0);
  }
}

TEST_F(WordStudyEntryBlocTest, AMembershipRefusalOnEitherListIsReportedOnce) {
  for (WordStudyType refused : {WordStudyType::newWords, WordStudyType::reviewWords}) {
    SCOPED_TRACE(refused == WordStudyType::newWords ? "new words" : "review words");
    (refused == WordStudyType::newWords ? study->newFailure : study->reviewFailure) =
        WordStudyException(4001, QStringLiteral("需要会员权限"));
    auto bloc = load();
    EXPECT_EQ(membership->count(), 1);
    EXPECT_EQ(bloc->state().membershipRevision, 1);
    EXPECT_FALSE(bloc->isLoadingNewWords());
    EXPECT_FALSE(bloc->isLoadingReviewWords());
    EXPECT_FALSE(bloc->state().newWords);
    EXPECT_FALSE(bloc->state().reviewWords);
  }
}

}  // namespace
}  // namespace lk
