// The choice practice page on the real root view: controls per phase, marks,
// one snack bar per message revision, and the completion route once.
#include "features/vocabulary/domain/entities/free_practice_result.h"
#include "features/vocabulary/presentation/pages/choice_practice_page_state.h"
#include "shared/widgets/snack_bar_messenger.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/service_root_view_fixture.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

// Resolved words without a pronunciation, so nothing is fetched or played.
FreePracticeSessionParams choicePageSession(PracticeModeType mode, int words) {
  const char* const spellings[] = {"apple", "cat", "dog", "egg", "hat", "bed"};
  const char* const meanings[] = {"n. 苹果", "n. 猫", "n. 狗", "n. 蛋", "n. 帽子", "n. 床"};
  FreePracticeSessionParams session;
  session.mode = mode;
  for (int i = 0; i < 6; ++i) {
    WordDetail d;
    d.wordInfoId = 500 + i;
    d.word = QString::fromLatin1(spellings[i]);
    d.chinese = QString::fromUtf8(meanings[i]);
    d.phonetic = i == 0 ? QString() : QStringLiteral("/%1/").arg(d.word);
    (i < words ? session.words : session.optionPool).push_back(d);
  }
  return session;
}

class ChoicePracticePageTest : public test::ServiceRootViewFixture {
 protected:
  ChoicePracticePageState* choice() {
    QQuickItem* page = topPage();
    return page ? page->property("pageState").value<ChoicePracticePageState*>() : nullptr;
  }
  QString topName() { return router().stack().empty() ? QString() : router().stack().back()->state.name; }
  void open(PracticeModeType mode, int words) {
    router().push(QStringLiteral("/free-practice-choice"), QVariant::fromValue(choicePageSession(mode, words)));
    ASSERT_TRUE(QTest::qWaitFor([this] { return choice() && choice()->audioEnabled(); }, 5000));
    settle();
  }
  int correctIndex() {
    const auto& s = choice()->bloc()->state();
    return *s.correctOptionIndex;
  }
  int wrongIndex() {
    const auto& s = choice()->bloc()->state();
    for (int i = 0; i < s.options.size(); ++i)
      if (i != s.correctOptionIndex && !s.eliminatedOptionIndexes.contains(i)) return i;
    return -1;
  }

  test::TestCredentials credentials;
};

TEST_F(ChoicePracticePageTest, AQuestionItsHintItsMarksAndTheCompletionOnce) {
  mount({1280, 720});
  const int depth = int(router().stack().size()) + 1;
  const int snacks = SnackBarMessenger::instance().revision();
  open(PracticeModeType::enCnChoice, 2);
  EXPECT_EQ(find(QStringLiteral("choice-practice-prompt"))->property("text").toString(), QStringLiteral("apple"));
  EXPECT_EQ(find(QStringLiteral("choice-practice-phonetic"))->property("text").toString(), QStringLiteral("英"));
  // The word has no pronunciation: one snack bar for the one message.
  EXPECT_EQ(SnackBarMessenger::instance().revision(), snacks + 1);
  saveScreenshot(QStringLiteral("choice_practice_question_1280x720"));

  click(find(QStringLiteral("choice-practice-hint-button")));
  settle(300);
  int faded = 0;
  for (int i = 0; i < 4; ++i) faded += find(QStringLiteral("choice-practice-option-%1").arg(i))->opacity() < 0.5;
  EXPECT_EQ(faded, 2);
  EXPECT_FALSE(find(QStringLiteral("choice-practice-hint-button"))->isEnabled());

  const int wrong = wrongIndex();
  const int right = correctIndex();
  // The marks stay only until the next question, 600 ms later: a stalled loop can show and
  // replace them in one turn, so they are caught as the page state changes.
  QVariantList marked;
  bool audioWhileMarked = true;
  ChoicePracticePageState* state = choice();
  const auto wrongMarked = [&] { return !state->options()[wrong].toMap()[QStringLiteral("mark")].toString().isEmpty(); };
  const QMetaObject::Connection watch = QObject::connect(state, &ChoicePracticePageState::viewChanged, state, [&] {
    if (marked.isEmpty() && wrongMarked()) {
      marked = state->options();
      audioWhileMarked = state->audioEnabled();
    }
  });
  click(find(QStringLiteral("choice-practice-option-%1").arg(wrong)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !marked.isEmpty(); }, 5000));
  QObject::disconnect(watch);
  if (wrongMarked()) saveScreenshot(QStringLiteral("choice_practice_feedback_1280x720"));
  EXPECT_EQ(marked[wrong].toMap()[QStringLiteral("mark")], QStringLiteral("wrong"));
  EXPECT_EQ(marked[right].toMap()[QStringLiteral("mark")], QStringLiteral("correct"));
  EXPECT_FALSE(audioWhileMarked);

  ASSERT_TRUE(QTest::qWaitFor([this] { return choice() && choice()->currentIndex() == 1 && choice()->audioEnabled(); }, 3000));
  EXPECT_EQ(SnackBarMessenger::instance().revision(), snacks + 2);
  settle(100);  // the first question's cards are gone
  click(find(QStringLiteral("choice-practice-option-%1").arg(correctIndex())));
  ASSERT_TRUE(QTest::qWaitFor([this] { return topName() == QLatin1String("free-practice-completion"); }, 3000));
  settle(300);
  EXPECT_EQ(int(router().stack().size()), depth);  // replaced, once
  const auto completion = router().stack().back()->state.extra.value<FreePracticeCompletionParams>();
  ASSERT_EQ(completion.results.size(), 2);
  EXPECT_EQ(completion.results[0].errorCount, 1);
  EXPECT_EQ(completion.results[1].errorCount, 0);
}

TEST_F(ChoicePracticePageTest, ListeningShowsOnlyTheBarsAndTheExitLeavesWithoutAResult) {
  mount({375, 812});
  const int depth = int(router().stack().size());
  open(PracticeModeType::listeningChoice, 3);
  QQuickItem* bars = find(QStringLiteral("choice-practice-audio-bars"));
  ASSERT_TRUE(bars);
  EXPECT_TRUE(bars->isVisible());
  EXPECT_FALSE(find(QStringLiteral("choice-practice-prompt"))->isVisible());
  saveScreenshot(QStringLiteral("choice_practice_listening_375x812"));
  click(find(QStringLiteral("free-practice-navigation-row")));  // not a control: nothing happens
  settle();
  choice()->exit();
  settle(500);
  EXPECT_EQ(int(router().stack().size()), depth);
  EXPECT_NE(topName(), QStringLiteral("free-practice-completion"));
}

}  // namespace
}  // namespace lk
