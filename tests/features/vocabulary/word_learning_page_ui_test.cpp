// A day of words on the real root view against the fake service's word world,
// with libmpv on its null audio output: the "今日学习" sheet, the learning
// page through a wrong answer, its review pass and the summary (a failed save
// retried, Esc refused until then), "完成" and "立即拼写"; a membership refusal. No QML warning.
#include "features/vocabulary/domain/entities/free_practice_session.h"
#include "features/vocabulary/presentation/pages/word_learning_page_state.h"
#include "features/vocabulary/presentation/widgets/word_study_entry_sheet.h"
#include "lanternkit.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/service_root_view_fixture.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace lk {
namespace {

const QString kComplete = QStringLiteral("/v2/word-study/daily/complete");

class WordLearningPageTest : public test::ServiceRootViewFixture {
 protected:
  // The sample plan with `daily` new words a day.
  void shortenPlan(int daily) {
    test::await(Lanternkit::current()->wordStudyRepository()->updatePlan(101, daily, 6));
  }

  // The sample plan's new words of the day (`daily` a day), as the sheet hands them over.
  WordLearningParams newWordsOfTheDay(int daily) {
    shortenPlan(daily);
    WordLearningParams params;
    params.planId = 101;
    params.words = test::await(Lanternkit::current()->wordStudyRepository()->getNewWords(101)).words;
    return params;
  }
  // Waits until the summary's button of that name can be tapped.
  QQuickItem* summaryButton(const QString& name) {
    QQuickItem* button = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          button = find(name);
          return button && button->opacity() == 1.0;
        },
        8000));
    return button;
  }
  // Opens the sheet and taps the new-words tile once it shows `count`.
  WordLearningParams chooseNewWords(int count, const QString& screenshot) {
    auto sheet = WordStudyEntrySheet::show(router(), 101);
    QQuickItem* counter = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          counter = find(QStringLiteral("word-study-count-newWords"));
          return counter && counter->isVisible() && counter->property("text").toString() == QString::number(count);
        },
        8000));
    settle(300);
    saveScreenshot(screenshot);
    click(find(QStringLiteral("word-study-tile-newWords")));
    const auto params = test::await(std::move(sheet), 5000);
    EXPECT_TRUE(params);
    return params.value_or(WordLearningParams{});
  }

  WordLearningPageState* pageState() {
    QQuickItem* page = topPage();
    return page ? page->property("pageState").value<WordLearningPageState*>() : nullptr;
  }
  bool waitForPhase(const QString& phase) {
    return QTest::qWaitFor(
        [&] {
          WordLearningPageState* state = pageState();
          return state && state->phase() == phase;
        },
        10000);
  }
  // From the detail card to the question, then the right (or a wrong) answer.
  void answer(bool right, const QString& detailShot = {}, const QString& questionShot = {}) {
    ASSERT_TRUE(waitForPhase(QStringLiteral("detail")));
    settle(400);
    if (!detailShot.isEmpty()) saveScreenshot(detailShot);
    click(find(QStringLiteral("word-learning-continue")));
    ASSERT_TRUE(waitForPhase(QStringLiteral("question")));
    settle(400);
    if (!questionShot.isEmpty()) saveScreenshot(questionShot);
    const qint64 current = pageState()->word().value(QStringLiteral("id")).toLongLong();
    qint64 chosen = current;
    for (const QVariant& option : pageState()->answerOptions()) {
      const qint64 id = option.toMap().value(QStringLiteral("id")).toLongLong();
      if (!right && id != current) chosen = id;
    }
    ASSERT_NE(right, chosen != current) << "a wrong choice needs a second meaning";
    QQuickItem* card = find(QStringLiteral("word-learning-answer-%1").arg(chosen));
    click(card);
    ASSERT_TRUE(QTest::qWaitFor([this] { return pageState()->answered(); }, 5000));
  }

  test::TestCredentials credentials;
};

TEST_F(WordLearningPageTest, ADayWithAWrongAnswerEndsSavedAfterARetry) {
  mount({1280, 720});
  shortenPlan(3);
  const WordLearningParams params = chooseNewWords(3, QStringLiteral("word_study_entry_1280x720"));
  ASSERT_EQ(params.words.size(), 3u);
  EXPECT_EQ(params.studyType, WordStudyType::newWords);

  auto learning = router().push(QStringLiteral("/word-learning"), QVariant::fromValue(params));
  answer(false, QStringLiteral("word_learning_detail_1280x720"), QStringLiteral("word_learning_question_1280x720"));
  // The word is spoken on its detail card.
  EXPECT_TRUE(fake.waitForRequests(QStringLiteral("/sample/word-audio/") + params.words[0].word + ".wav", 1, 8000));
  answer(true);
  fake.setFault(kComplete, test::FakeFault::httpStatus(500).times(1));
  answer(true);
  // The review pass repeats the first word.
  ASSERT_TRUE(waitForPhase(QStringLiteral("detail")));
  EXPECT_EQ(pageState()->title(), QStringLiteral("错词巩固 1/1"));
  answer(true);

  ASSERT_TRUE(QTest::qWaitFor([this] { return find(QStringLiteral("word-learning-summary-error")) &&
                                              find(QStringLiteral("word-learning-summary-error"))->isVisible(); },
                              8000));
  settle(300);
  saveScreenshot(QStringLiteral("word_learning_summary_failed_1280x720"));
  QQuickItem* sheet = find(QStringLiteral("word-learning-summary-sheet"));
  ASSERT_TRUE(sheet);
  EXPECT_DOUBLE_EQ(sheet->width(), 680);
  EXPECT_DOUBLE_EQ(sheet->height(), std::min(0.88 * 720, 720.0));
  // Closed buttons while unsaved: "完成" does nothing, and neither does Esc
  // (the page never opens the summary again, so the day would be lost).
  click(find(QStringLiteral("word-learning-summary-complete")));
  QTest::keyClick(window.get(), Qt::Key_Escape);
  settle(300);
  EXPECT_TRUE(find(QStringLiteral("word-learning-summary-sheet")));
  click(find(QStringLiteral("word-learning-summary-retry")));
  ASSERT_TRUE(fake.waitForRequests(kComplete, 2, 8000));
  const auto sent = fake.lastRequest(kComplete)->json();
  EXPECT_EQ(sent["words"].size(), 3u);
  EXPECT_EQ(sent["studyType"], 1);
  QQuickItem* done = find(QStringLiteral("word-learning-summary-complete"));
  ASSERT_TRUE(QTest::qWaitFor([done] { return done->opacity() == 1.0; }, 8000));
  settle(300);
  saveScreenshot(QStringLiteral("word_learning_summary_1280x720"));
  EXPECT_EQ(find(QStringLiteral("word-learning-summary-count"))->property("text").toString(),
            QStringLiteral("共 3 个单词"));
  click(done);
  const QVariant result = test::await(std::move(learning), 5000);
  EXPECT_EQ(result, QVariant(true));
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(WordLearningPageTest, SpellingReplacesThePageWithTheDaysWordsOnAPhone) {
  mount({375, 812});
  shortenPlan(2);
  const WordLearningParams params = chooseNewWords(2, QStringLiteral("word_study_entry_375x812"));
  ASSERT_EQ(params.words.size(), 2u);
  const size_t depth = router().stack().size();
  auto learning = router().push(QStringLiteral("/word-learning"), QVariant::fromValue(params));
  answer(true, QStringLiteral("word_learning_detail_375x812"), QStringLiteral("word_learning_question_375x812"));
  answer(true);
  QQuickItem* spelling = summaryButton(QStringLiteral("word-learning-summary-spelling"));
  ASSERT_TRUE(spelling);
  settle(400);
  saveScreenshot(QStringLiteral("word_learning_summary_375x812"));
  click(spelling);
  ASSERT_TRUE(QTest::qWaitFor([this] { return router().currentLocation() == QStringLiteral("/free-practice-spelling"); },
                              5000));
  settle(300);
  EXPECT_EQ(router().stack().size(), depth + 1);  // the learning page is gone
  const QVariant extra = router().stack().back()->state.extra;
  ASSERT_TRUE(extra.canConvert<FreePracticeSessionParams>());
  const FreePracticeSessionParams session = extra.value<FreePracticeSessionParams>();
  EXPECT_EQ(session.mode, PracticeModeType::spelling);
  ASSERT_EQ(session.words.size(), 2);
  EXPECT_EQ(session.words[0].word, params.words[0].word);
  EXPECT_EQ(session.words[1].word, params.words[1].word);
  EXPECT_FALSE(session.planId);
  EXPECT_FALSE(session.wordBookId);
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(WordLearningPageTest, AMembershipRefusalClosesTheSheetAndOpensTheMembershipPageOnce) {
  mount({1280, 720});
  fake.setFault(QStringLiteral("/v2/word-study/daily/review-words"), test::FakeFault::bodyCode(4001));
  fake.setFault(QStringLiteral("/v2/word-study/daily/new-words"), test::FakeFault::bodyCode(4001));
  const size_t depth = router().stack().size();
  const auto params = test::await(WordStudyEntrySheet::show(router(), 101), 8000);
  EXPECT_FALSE(params);
  ASSERT_TRUE(QTest::qWaitFor([this] { return router().currentLocation() == QStringLiteral("/membership-purchase"); },
                              5000));
  settle(500);
  EXPECT_EQ(router().stack().size(), depth + 1);
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(WordLearningPageTest, AFailedStartIsRetriedAndTheBackButtonLeaves) {
  mount({1280, 720});
  const WordLearningParams params = newWordsOfTheDay(2);
  fake.setFault(QStringLiteral("/v2/word-study/words/details"), test::FakeFault::httpStatus(500).times(1));
  auto learning = router().push(QStringLiteral("/word-learning"), QVariant::fromValue(params));
  QQuickItem* failure = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        failure = find(QStringLiteral("word-learning-load-failure"));
        return failure && failure->isVisible();
      },
      8000));
  settle(300);
  EXPECT_FALSE(find(QStringLiteral("word-learning-header"))->isVisible());
  click(find(QStringLiteral("retryButton"), failure));
  ASSERT_TRUE(waitForPhase(QStringLiteral("detail")));
  EXPECT_EQ(pageState()->title(), QStringLiteral("新词 1/2"));
  settle(300);
  click(find(QStringLiteral("word-learning-back")));
  const QVariant result = test::await(std::move(learning), 5000);
  EXPECT_FALSE(result.isValid());
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(WordLearningPageTest, APhonicsTapEndsTheSequenceAndOnlyTheFirstOfTwoQuickChoicesCounts) {
  mount({1280, 720});
  const WordLearningParams params = newWordsOfTheDay(2);
  auto learning = router().push(QStringLiteral("/word-learning"), QVariant::fromValue(params));
  ASSERT_TRUE(waitForPhase(QStringLiteral("detail")));
  const QVariantList segments = pageState()->word().value(QStringLiteral("segments")).toList();
  ASSERT_GE(segments.size(), 2) << "the sample's first word needs two phonics sounds";
  const QString sentencePath = QUrl(pageState()->word().value(QStringLiteral("sampleAudioUrl")).toString()).path();
  ASSERT_FALSE(sentencePath.isEmpty());

  // The automatic sequence reaches its first phonics sound; the child taps the last one.
  ASSERT_TRUE(QTest::qWaitFor([this] { return pageState()->activePhonicsIndex() == 0; }, 10000));
  const int tapped = int(segments.size()) - 1;
  click(find(QStringLiteral("word-learning-phonics-%1").arg(tapped)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return pageState()->activePhonicsIndex() == tapped; }, 5000));
  EXPECT_FALSE(pageState()->isPhonicsHighlightActive());  // the word stays in full colour
  EXPECT_TRUE(pageState()->revealedPhonicsIndices().isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([this] { return pageState()->activePhonicsIndex() == -1; }, 8000));
  // The rest of the sequence (closing word, sentence) never plays.
  QTest::qWait(1500);
  EXPECT_EQ(fake.requestCount(sentencePath), 0);
  EXPECT_FALSE(pageState()->isSentencePlaying());

  // Two quick taps on two answer cards: the first choice is the one that counts.
  click(find(QStringLiteral("word-learning-continue")));
  ASSERT_TRUE(waitForPhase(QStringLiteral("question")));
  settle(300);
  const qint64 current = pageState()->word().value(QStringLiteral("id")).toLongLong();
  qint64 wrong = current;
  for (const QVariant& option : pageState()->answerOptions()) {
    const qint64 id = option.toMap().value(QStringLiteral("id")).toLongLong();
    if (id != current) wrong = id;
  }
  ASSERT_NE(wrong, current);
  click(find(QStringLiteral("word-learning-answer-%1").arg(wrong)));
  click(find(QStringLiteral("word-learning-answer-%1").arg(current)));
  ASSERT_TRUE(QTest::qWaitFor([this] { return pageState()->answered(); }, 5000));
  settle(300);
  for (const QVariant& option : pageState()->answerOptions()) {
    const QVariantMap map = option.toMap();
    const qint64 id = map.value(QStringLiteral("id")).toLongLong();
    const QString expected = id == current ? QStringLiteral("correct") : id == wrong ? QStringLiteral("wrong")
                                                                                      : QStringLiteral("none");
    EXPECT_EQ(map.value(QStringLiteral("mark")).toString(), expected) << id;
  }
  click(find(QStringLiteral("word-learning-back")));
  EXPECT_FALSE(test::await(std::move(learning), 5000).isValid());
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

// The summary dialog is 680 wide and at most 88 % of the window, capped at 720.
class WordLearningSummarySizeTest : public WordLearningPageTest,
                                    public ::testing::WithParamInterface<std::tuple<QSize, QSizeF>> {};

TEST_P(WordLearningSummarySizeTest, TheDialogTakesItsSizeFromTheWindow) {
  const auto [window, expected] = GetParam();
  mount(window);
  const WordLearningParams params = newWordsOfTheDay(1);
  auto learning = router().push(QStringLiteral("/word-learning"), QVariant::fromValue(params));
  answer(true);
  QQuickItem* done = summaryButton(QStringLiteral("word-learning-summary-complete"));
  ASSERT_TRUE(done);
  settle(400);
  QQuickItem* sheet = find(QStringLiteral("word-learning-summary-sheet"));
  ASSERT_TRUE(sheet);
  EXPECT_DOUBLE_EQ(sheet->width(), expected.width());
  EXPECT_DOUBLE_EQ(sheet->height(), expected.height());
  click(done);
  EXPECT_EQ(test::await(std::move(learning), 5000), QVariant(true));
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, WordLearningSummarySizeTest,
                         ::testing::Values(std::make_tuple(QSize(1000, 900), QSizeF(680, 720)),
                                           std::make_tuple(QSize(1000, 600), QSizeF(680, 528))));

}  // namespace
}  // namespace lk
