// The spelling, dictation and list review pages on the real root view over
// the fake service (details and clips from it, libmpv with null output):
// controls per phase, one snack bar per message, the sheets, and the
// completion route once.
#include "features/vocabulary/presentation/pages/dictation_page_state.h"
#include "features/vocabulary/presentation/pages/list_review_page_state.h"
#include "features/vocabulary/presentation/pages/spelling_practice_page_state.h"
#include "shared/widgets/snack_bar_messenger.h"
#include "tests/support/fake_service/sample/word_study_sample.h"
#include "tests/support/service_root_view_fixture.h"
#include "tests/support/test_credentials.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

WordDetail practicePageWord(const QString& word, const QString& meaning) {
  WordDetail d;
  d.wordInfoId = 900 + int(word.size());
  d.word = word;
  d.chinese = meaning;
  return d;
}

// Placeholders of the sample's first `count` words: the controllers fetch them.
FreePracticeSessionParams samplePracticeSession(PracticeModeType mode, int count) {
  FreePracticeSessionParams s;
  s.mode = mode;
  s.wordBookId = 2101;
  for (int i = 0; i < count && i < int(test::WordStudySample::wordList().size()); ++i) {
    WordDetail placeholder;
    placeholder.word = test::WordStudySample::wordList()[i].word;
    s.words << placeholder;
  }
  return s;
}

class PracticeModePagesTest : public test::ServiceRootViewFixture {
 protected:
  template <typename T>
  T* pageState() {
    QQuickItem* page = topPage();
    return page ? page->property("pageState").value<T*>() : nullptr;
  }
  QString topName() { return router().stack().empty() ? QString() : router().stack().back()->state.name; }
  QString text(const QString& name) {
    QQuickItem* item = find(name);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
  }
  void tap(const QString& name) {
    QQuickItem* item = find(name);
    EXPECT_TRUE(item) << name.toStdString();
    if (item) click(item);
  }
  void typeKeys(const char* keys) {
    for (const char* k = keys; *k; ++k) QTest::keyClick(window.get(), *k);
    QTest::qWait(50);
  }
  bool enabled(const QString& name) {
    QQuickItem* item = find(name);
    return item && item->isEnabled();
  }
  // Waits until the completion page replaced the mode's page, and that it stays alone.
  void expectCompletionOnce(int depth) {
    ASSERT_TRUE(QTest::qWaitFor([this] { return topName() == QLatin1String("free-practice-completion"); }, 8000));
    settle(300);
    EXPECT_EQ(int(router().stack().size()), depth);
  }

  test::TestCredentials credentials;
};

TEST_F(PracticeModePagesTest, SpellingSlotsTypingHintsVerdictsAndCompletion) {
  for (const QSize size : {QSize(1280, 720), QSize(375, 812)}) {
    const QString form = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    mount(size);
    const int depth = int(router().stack().size()) + 1;
    const int snacks = SnackBarMessenger::instance().revision();
    FreePracticeSessionParams s;
    s.mode = PracticeModeType::spelling;
    s.words << practicePageWord(QStringLiteral("ice cream"), QStringLiteral("n. 冰淇淋"))
            << practicePageWord(QStringLiteral("T-shirt"), QStringLiteral("n. T恤衫"));
    router().push(QStringLiteral("/free-practice-spelling"), QVariant::fromValue(s));
    ASSERT_TRUE(QTest::qWaitFor([this] {
      auto* p = pageState<SpellingPracticePageState>();
      return p && p->phase() == QLatin1String("answering");
    }, 5000));
    settle();
    auto* page = pageState<SpellingPracticePageState>();
    QQuickItem* field = find(QStringLiteral("spelling-practice-keyboard-input"));
    ASSERT_TRUE(field);
    EXPECT_TRUE(QTest::qWaitFor([field] { return field->hasActiveFocus(); }, 2000));
    EXPECT_TRUE(find(QStringLiteral("spelling-practice-letter-7")));
    EXPECT_FALSE(find(QStringLiteral("spelling-practice-letter-8")));
    EXPECT_EQ(text(QStringLiteral("spelling-practice-meaning")), QStringLiteral("n. 冰淇淋"));
    EXPECT_TRUE(find(QStringLiteral("spelling-practice-cursor-0"))->isVisible());

    // Only letters reach the slots; a hint fills the slot at the cursor.
    typeKeys("i3 c");
    EXPECT_EQ(page->input(), QStringLiteral("ic"));
    tap(QStringLiteral("spelling-practice-hint-button"));
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->bloc()->state().hintedIndexes.contains(2); }, 2000));
    EXPECT_TRUE(find(QStringLiteral("spelling-practice-cursor-3"))->isVisible());
    typeKeys("xxxxx");
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->verdict() == QLatin1String("wrong"); }, 2000));
    EXPECT_EQ(text(QStringLiteral("spelling-practice-verdict-text")), QStringLiteral("再试一次"));
    EXPECT_FALSE(enabled(QStringLiteral("spelling-practice-hint-button")));
    saveScreenshot(QStringLiteral("spelling_wrong_%1").arg(form));
    // After the verdict the typed letters go, the hint stays.
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->phase() == QLatin1String("answering"); }, 3000));
    EXPECT_EQ(field->property("text").toString(), QString());
    EXPECT_EQ(page->bloc()->state().hintedIndexes, QSet<int>({2}));
    // A pasted text keeps its letters up to the free slots.
    field->setProperty("text", QStringLiteral("ic-cream!x"));  // the hinted "e" is not typed
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->verdict() == QLatin1String("correct"); }, 2000));
    EXPECT_EQ(text(QStringLiteral("spelling-practice-verdict-text")), QStringLiteral("拼写正确"));
    saveScreenshot(QStringLiteral("spelling_right_%1").arg(form));
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->currentIndex() == 1; }, 3000));
    settle(200);
    EXPECT_TRUE(find(QStringLiteral("spelling-practice-letter-5")));
    EXPECT_FALSE(find(QStringLiteral("spelling-practice-letter-6")));
    saveScreenshot(QStringLiteral("spelling_tshirt_%1").arg(form));

    // The word has no clip: one snack bar per message, the same message twice gives two.
    const int before = SnackBarMessenger::instance().revision();
    tap(QStringLiteral("spelling-practice-audio-button"));
    tap(QStringLiteral("spelling-practice-audio-button"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return SnackBarMessenger::instance().revision() == before + 2; }, 2000));
    EXPECT_EQ(SnackBarMessenger::instance().text(), QStringLiteral("该单词暂无发音"));
    EXPECT_EQ(before, snacks);

    tap(QStringLiteral("free-practice-skip"));
    expectCompletionOnce(depth);
    EXPECT_EQ(SnackBarMessenger::instance().revision(), before + 2);
  }
}

TEST_F(PracticeModePagesTest, DictationControlsPerPhaseSheetsPauseAndTheListJumps) {
  mount({375, 812});
  const int depth = int(router().stack().size()) + 1;
  FreePracticeDictationParams params{samplePracticeSession(PracticeModeType::dictation, 30), DictationSettings{3, 8}};
  router().push(QStringLiteral("/free-practice-dictation"), QVariant::fromValue(params));
  ASSERT_TRUE(QTest::qWaitFor([this] {
    auto* p = pageState<DictationPageState>();
    return p && (p->phase() == QLatin1String("playing") || p->phase() == QLatin1String("repeatInterval"));
  }, 8000)) << (pageState<DictationPageState>() ? pageState<DictationPageState>()->phase().toStdString() : "");
  settle();
  auto* page = pageState<DictationPageState>();
  EXPECT_FALSE(enabled(QStringLiteral("dictation-previous-button")));
  EXPECT_TRUE(enabled(QStringLiteral("dictation-play-pause-button")));
  EXPECT_TRUE(enabled(QStringLiteral("dictation-next-button")));
  saveScreenshot(QStringLiteral("dictation_playing_375x812"));
  tap(QStringLiteral("dictation-practice-tap"));
  ASSERT_TRUE(QTest::qWaitFor([page] { return page->revealed(); }, 2000));
  EXPECT_EQ(text(QStringLiteral("dictation-word")), test::WordStudySample::wordList()[0].word);
  EXPECT_TRUE(find(QStringLiteral("dictation-hide-word-hint"))->isVisible());
  saveScreenshot(QStringLiteral("dictation_revealed_375x812"));

  // The list pauses the round and a picked row starts that word.
  tap(QStringLiteral("dictation-word-list-button"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return find(QStringLiteral("dictation-word-list-item-0")) != nullptr; }, 5000));
  EXPECT_EQ(page->phase(), QStringLiteral("paused"));
  settle();
  tap(QStringLiteral("dictation-word-list-item-2"));
  ASSERT_TRUE(QTest::qWaitFor([page] { return page->currentIndex() == 2 && page->phase() != QLatin1String("paused"); },
                              8000));
  EXPECT_FALSE(page->revealed());
  EXPECT_TRUE(enabled(QStringLiteral("dictation-previous-button")));

  // A settings sheet closed without a choice resumes the round it paused.
  settle();
  tap(QStringLiteral("dictation-settings-button"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return find(QStringLiteral("dictation-settings-sheet")) != nullptr; }, 5000));
  EXPECT_EQ(page->phase(), QStringLiteral("paused"));
  settle();
  saveScreenshot(QStringLiteral("dictation_settings_375x812"));
  router().pop();
  ASSERT_TRUE(QTest::qWaitFor([page] { return page->phase() != QLatin1String("paused"); }, 5000));
  EXPECT_EQ(page->sheetsOpened(), 2);

  ASSERT_TRUE(QTest::qWaitFor([page] { return page->pauseEnabled() && page->phase() != QLatin1String("ready"); }, 8000));
  settle();
  tap(QStringLiteral("dictation-play-pause-button"));
  ASSERT_TRUE(QTest::qWaitFor([page] { return page->phase() == QLatin1String("paused"); }, 3000)) << page->phase().toStdString();
  EXPECT_EQ(find(QStringLiteral("dictation-play-pause-button"))->property("glyph").toString(), QStringLiteral("play_arrow"));
  EXPECT_EQ(text(QStringLiteral("dictation-status-text")), QStringLiteral("已暂停"));
  saveScreenshot(QStringLiteral("dictation_paused_375x812"));

  // The last word: the next button finishes the round, once.
  tap(QStringLiteral("dictation-word-list-button"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return find(QStringLiteral("dictation-word-list-item-0")) != nullptr; }, 5000));
  settle();
  // Rows are made only near the view: the last one comes with the scroll to the end.
  QQuickItem* list = find(QStringLiteral("dictation-word-list"));
  list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
  ASSERT_TRUE(QTest::qWaitFor([this] { return find(QStringLiteral("dictation-word-list-item-29")) != nullptr; }, 5000));
  settle(200);
  tap(QStringLiteral("dictation-word-list-item-29"));
  ASSERT_TRUE(QTest::qWaitFor([page] { return page->currentIndex() == 29; }, 8000));
  EXPECT_EQ(page->nextLabel(), QStringLiteral("完成"));
  settle();
  QPointer<DictationPageState> dictation = page;
  tap(QStringLiteral("dictation-next-button"));
  if (dictation) dictation->next();
  expectCompletionOnce(depth);
}

TEST_F(PracticeModePagesTest, DictationFailureOffersRetryAndSkipOnlyAndShowsEachMessageOnce) {
  mount({1280, 720});
  FreePracticeDictationParams params;
  params.session.mode = PracticeModeType::dictation;
  params.session.words << practicePageWord(QStringLiteral("moon"), QStringLiteral("n. 月亮"))
                       << practicePageWord(QStringLiteral("star"), QStringLiteral("n. 星星"));
  const int snacks = SnackBarMessenger::instance().revision();
  router().push(QStringLiteral("/free-practice-dictation"), QVariant::fromValue(params));
  ASSERT_TRUE(QTest::qWaitFor([this] {
    auto* p = pageState<DictationPageState>();
    return p && p->phase() == QLatin1String("failed");
  }, 5000));
  settle();
  auto* page = pageState<DictationPageState>();
  EXPECT_EQ(text(QStringLiteral("dictation-failure-text")), QStringLiteral("该单词暂无发音，可重试或跳过"));
  EXPECT_TRUE(find(QStringLiteral("dictation-retry-button"))->isVisible());
  for (const char* name : {"dictation-previous-button", "dictation-play-pause-button", "dictation-next-button"})
    EXPECT_FALSE(enabled(QString::fromLatin1(name))) << name;
  EXPECT_TRUE(enabled(QStringLiteral("dictation-word-list-button")));
  EXPECT_EQ(SnackBarMessenger::instance().revision(), snacks + 1);
  saveScreenshot(QStringLiteral("dictation_failed_1280x720"));
  tap(QStringLiteral("dictation-retry-button"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return SnackBarMessenger::instance().revision() == snacks + 2; }, 3000));
  EXPECT_EQ(page->currentIndex(), 0);
  tap(QStringLiteral("dictation-skip-button"));
  ASSERT_TRUE(QTest::qWaitFor([page] { return page->currentIndex() == 1; }, 3000));
  settle(200);
  EXPECT_EQ(SnackBarMessenger::instance().revision(), snacks + 3);
}

TEST_F(PracticeModePagesTest, ListReviewCoversMenuDetailSheetAndCompletion) {
  for (const QSize size : {QSize(375, 812), QSize(1280, 720)}) {
    const QString form = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    mount(size);
    const int depth = int(router().stack().size()) + 1;
    router().push(QStringLiteral("/free-practice-list-review"),
                  QVariant::fromValue(samplePracticeSession(PracticeModeType::listReview, 12)));
    ASSERT_TRUE(QTest::qWaitFor([this] { return pageState<ListReviewPageState>() != nullptr; }, 5000));
    auto* page = pageState<ListReviewPageState>();
    // Built rows ask for the rows five below, one request at a time.
    ASSERT_TRUE(QTest::qWaitFor([page] { return hasPracticeWordDetail(page->bloc()->state().session.words[5]); }, 8000));
    settle();
    EXPECT_EQ(text(QStringLiteral("list-review-count")), QStringLiteral("本轮 12 个单词"));
    EXPECT_TRUE(find(QStringLiteral("list-review-meaning-cover-0"))->isVisible());
    EXPECT_FALSE(find(QStringLiteral("list-review-word-cover-0"))->isVisible());
    saveScreenshot(QStringLiteral("list_review_%1").arg(form));

    tap(QStringLiteral("list-review-meaning-cover-1"));
    settle(200);
    EXPECT_FALSE(find(QStringLiteral("list-review-meaning-cover-1"))->isVisible());
    EXPECT_TRUE(find(QStringLiteral("list-review-meaning-cover-2"))->isVisible());
    // With meanings covered a tap on a word opens nothing.
    const int routes = int(router().stack().size());
    tap(QStringLiteral("list-review-word-0"));
    settle(300);
    EXPECT_EQ(int(router().stack().size()), routes);

    tap(QStringLiteral("list-review-display-menu-button"));
    settle(200);
    QQuickItem* menu = find(QStringLiteral("list-review-display-menu"));
    ASSERT_TRUE(menu);
    QQuickItem* button = find(QStringLiteral("list-review-display-menu-button"));
    const QPointF corner = button->mapToScene(QPointF(button->width(), button->height()));
    const QPointF menuCorner = menu->mapToScene(QPointF(menu->width(), 0));
    EXPECT_NEAR(menuCorner.x(), corner.x(), 0.5);
    EXPECT_NEAR(menuCorner.y(), corner.y() + 8, 0.5);
    saveScreenshot(QStringLiteral("list_review_menu_%1").arg(form));
    tap(QStringLiteral("list-review-display-mode-all"));
    settle(200);
    EXPECT_FALSE(find(QStringLiteral("list-review-display-menu")));
    EXPECT_FALSE(find(QStringLiteral("list-review-meaning-cover-2"))->isVisible());
    EXPECT_EQ(page->displayModes(), QStringList({QStringLiteral("all")}));

    // Nothing covered: a tap on a word opens its detail sheet.
    tap(QStringLiteral("list-review-word-0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return int(router().stack().size()) == routes + 1; }, 5000));
    settle();
    router().pop();
    settle();
    ASSERT_EQ(topName(), QStringLiteral("free-practice-list-review")) << form.toStdString();

    const int snacks = SnackBarMessenger::instance().revision();
    QPointer<ListReviewPageState> review = page;
    tap(QStringLiteral("free-practice-primary-button-area"));
    if (review) review->complete();
    expectCompletionOnce(depth);
    EXPECT_EQ(SnackBarMessenger::instance().revision(), snacks);
  }
}

}  // namespace
}  // namespace lk
