// The practice mode grid, the word selection page and the completion page on
// the real root view against the fake service's word world. No QML warning.
#include "features/vocabulary/domain/entities/free_practice_result.h"
#include "features/vocabulary/domain/entities/free_practice_word_selection.h"
#include "features/vocabulary/presentation/pages/free_practice_completion_page_state.h"
#include "features/vocabulary/presentation/pages/free_practice_word_selection_page_state.h"
#include "features/vocabulary/presentation/widgets/practice_settings_sheets.h"
#include "lanternkit.h"
#include "platform/storage/key_value_store.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/service_root_view_fixture.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

class FreePracticePagesTest : public test::ServiceRootViewFixture {
 protected:
  FreePracticeWordSelectionPageState* selection() {
    QQuickItem* page = topPage();
    return page ? page->property("pageState").value<FreePracticeWordSelectionPageState*>() : nullptr;
  }
  // Opens the selection page for `mode` and waits for the plan's words.
  void openSelection(PracticeModeType mode) {
    router().push(QStringLiteral("/free-practice-word-selection"),
                  QVariant::fromValue(FreePracticeWordSelectionParams{mode, 101}));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return selection() && selection()->listKind() == QLatin1String("flat"); }, 8000));
    settle();
  }
  const RouteEntry& top() { return *router().stack().back(); }
  QString topName() { return router().stack().empty() ? QString() : top().state.name; }

  test::TestCredentials credentials;
};

TEST_F(FreePracticePagesTest, TheGridHasThreeColumnsBelow768AndTwoFrom768) {
  struct Case {
    QSize size;
    int columns;
    qreal icon;
  };
  for (const Case& c : {Case{{767, 900}, 3, 20}, Case{{768, 900}, 2, 30}, Case{{375, 812}, 3, 20}, Case{{1280, 720}, 2, 30}}) {
    mount(c.size);
    router().go(QStringLiteral("/?tab=vocabulary"));
    settle();
    QQuickItem* grid = find(QStringLiteral("practice-mode-grid"));
    ASSERT_TRUE(grid) << c.size.width();
    EXPECT_EQ(grid->property("columns").toInt(), c.columns) << c.size.width();
    QQuickItem* icon = find(QStringLiteral("practice-mode-icon"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->property("size").toReal(), c.icon) << c.size.width();
    saveScreenshot(QStringLiteral("practice_mode_grid_%1x%2").arg(c.size.width()).arg(c.size.height()));
  }
}

TEST_F(FreePracticePagesTest, PickingWordsAndStartingReplacesThePageWithTheModeRoute) {
  mount({375, 812});
  openSelection(PracticeModeType::listReview);
  EXPECT_EQ(selection()->title(), QStringLiteral("列表刷词 · 选择单词"));
  saveScreenshot(QStringLiteral("word_selection_375x812"));
  const int depth = int(router().stack().size());
  click(find(QStringLiteral("free-practice-selection-tap-0")));
  click(find(QStringLiteral("free-practice-check-2")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return selection()->selectedCount() == 2; }, 3000));
  settle(200);
  saveScreenshot(QStringLiteral("word_selection_picked_375x812"));
  click(find(QStringLiteral("free-practice-start")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return topName() == QLatin1String("free-practice-list-review"); }, 8000));
  EXPECT_EQ(int(router().stack().size()), depth);  // replaced, not pushed
  ASSERT_TRUE(top().state.extra.canConvert<FreePracticeSessionParams>());
  const auto session = top().state.extra.value<FreePracticeSessionParams>();
  EXPECT_EQ(session.mode, PracticeModeType::listReview);
  EXPECT_EQ(session.words.size(), 2);
  EXPECT_EQ(session.planId, 101);
  EXPECT_TRUE(hasPracticeWordDetail(session.words[0]));
}

TEST_F(FreePracticePagesTest, FirstDictationAsksOnceThenOpensDictationWithTheChosenSettings) {
  mount({1280, 720});
  openSelection(PracticeModeType::dictation);
  click(find(QStringLiteral("free-practice-selection-tap-1")));
  settle(200);
  // The sheet is a route of its own on top: keep the selection page's state.
  QPointer<FreePracticeWordSelectionPageState> page = selection();
  ASSERT_TRUE(page);
  click(find(QStringLiteral("free-practice-start")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return find(QStringLiteral("dictation-settings-sheet")) != nullptr; }, 5000));
  settle();
  saveScreenshot(QStringLiteral("dictation_settings_dialog_1280x720"));
  QQuickItem* badge = find(QStringLiteral("dictation-setting-slider-单词播放次数-badge"));
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->property("text").toString(), QStringLiteral("2次"));
  // While it asks, the start button cannot be pressed; the sheet opened once.
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->startEnabled());
  EXPECT_EQ(page->dictationSheetsOpened(), 1);
  QQuickItem* slider = find(QStringLiteral("dictation-setting-slider-单词播放次数"));
  ASSERT_TRUE(slider);
  EXPECT_EQ(slider->property("value").toInt(), 1);
  click(find(QStringLiteral("practice-settings-save")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return topName() == QLatin1String("free-practice-dictation"); }, 8000));
  ASSERT_TRUE(top().state.extra.canConvert<FreePracticeDictationParams>());
  const auto params = top().state.extra.value<FreePracticeDictationParams>();
  EXPECT_EQ(params.settings, (DictationSettings{2, 4}));
  EXPECT_EQ(params.session.words.size(), 1);
  EXPECT_EQ(KeyValueStore::shared().getString(QStringLiteral("free_practice_dictation_settings_v1")),
            QStringLiteral(R"({"version":1,"playCount":2,"nextWordIntervalSeconds":4})"));
}

TEST_F(FreePracticePagesTest, AMembershipRefusalOfThePlanWordsOpensTheMembershipPageOnce) {
  fake.setFault(QStringLiteral("/v2/word-study/plan/101/words"), test::FakeFault::bodyCode(4001));
  mount({1280, 720});
  router().push(QStringLiteral("/free-practice-word-selection"),
                QVariant::fromValue(FreePracticeWordSelectionParams{PracticeModeType::spelling, 101}));
  ASSERT_TRUE(QTest::qWaitFor([this] { return topName() == QLatin1String("membership-purchase"); }, 8000));
  settle();
  const int depth = int(router().stack().size());
  router().pop();
  settle();
  ASSERT_TRUE(selection());
  EXPECT_EQ(selection()->listKind(), QStringLiteral("error"));
  saveScreenshot(QStringLiteral("word_selection_source_error_1280x720"));
  EXPECT_EQ(int(router().stack().size()), depth - 1);
  EXPECT_NE(topName(), QStringLiteral("membership-purchase"));
}

TEST_F(FreePracticePagesTest, APreviewOpensTheDetailSheetOncePerRequest) {
  mount({1280, 720});
  openSelection(PracticeModeType::spelling);
  QPointer<FreePracticeWordSelectionPageState> page = selection();
  const int depth = int(router().stack().size());
  click(find(QStringLiteral("free-practice-detail-tap-0")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return top().info.name == QLatin1String("word-detail-sheet"); }, 8000));
  settle();
  router().pop();
  ASSERT_TRUE(QTest::qWaitFor([&] { return int(router().stack().size()) == depth; }, 3000));
  // The closing sheet's barrier takes taps until it has gone.
  ASSERT_TRUE(QTest::qWaitFor([this] { return find(QStringLiteral("modalBarrier")) == nullptr; }, 5000));
  // Rebuilds of the page (a pick) do not open the sheet again.
  ASSERT_TRUE(page);
  click(find(QStringLiteral("free-practice-check-0")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return page && page->selectedCount() == 1; }, 3000));
  settle(300);
  EXPECT_EQ(int(router().stack().size()), depth);
  // The held detail opens at once on the next tap.
  click(find(QStringLiteral("free-practice-detail-tap-0")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return top().info.name == QLatin1String("word-detail-sheet"); }, 3000));
  EXPECT_EQ(fake.requestCount(QStringLiteral("/v2/word-study/words/details")), 1);
}

// A sheet shown in the background; its answer lands in `out`.
template <typename T>
QCoro::Task<void> showPracticeSheet(QCoro::Task<std::optional<T>> task, std::shared_ptr<std::optional<std::optional<T>>> out) {
  *out = co_await std::move(task);
}

TEST_F(FreePracticePagesTest, PortableListeningSettingsKeepAnOddGapUntouchedAndCloseWithNothingUnlessSaved) {
  for (const QSize size : {QSize(375, 812), QSize(1280, 720)}) {
    mount(size);
    const bool phone = size.width() < 768;
    auto out = std::make_shared<std::optional<std::optional<PortableListeningSettings>>>();
    showPracticeSheet(PortableListeningSettingsSheet::show(router(), PortableListeningSettings{true, 1, 5}), out);
    ASSERT_TRUE(QTest::qWaitFor([this] { return find(QStringLiteral("portable-listening-settings-content")); }, 5000));
    settle();
    EXPECT_TRUE(find(phone ? QStringLiteral("adaptiveModalSheet") : QStringLiteral("adaptiveModalDialog")));
    const QString gap = QStringLiteral("portable-listening-setting-slider-进入下一个单词的间隔");
    EXPECT_EQ(find(gap + QStringLiteral("-badge"))->property("text").toString(), QStringLiteral("5秒"));
    EXPECT_EQ(find(gap)->property("value").toInt(), 0);
    click(find(QStringLiteral("portable-listening-sentence-toggle")));
    saveScreenshot(QStringLiteral("portable_listening_settings_%1x%2").arg(size.width()).arg(size.height()));
    if (phone) {
      click(find(QStringLiteral("practice-settings-save")));
      ASSERT_TRUE(QTest::qWaitFor([&] { return out->has_value(); }, 5000));
      EXPECT_EQ(**out, (PortableListeningSettings{false, 1, 5}));
    } else {
      // A tap beside the dialog keeps it; its close button answers nothing.
      QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(20, 20));
      settle(300);
      EXPECT_FALSE(out->has_value());
      click(find(QStringLiteral("portable-listening-settings-close")));
      ASSERT_TRUE(QTest::qWaitFor([&] { return out->has_value(); }, 5000));
      EXPECT_EQ(**out, std::nullopt);
    }
    settle();
  }
}

FreePracticeCompletionParams completionOf(PracticeModeType mode, std::chrono::milliseconds elapsed) {
  FreePracticeCompletionParams params;
  params.mode = mode;
  params.elapsed = elapsed;
  const char* const words[] = {"apple", "banana", ""};
  for (int i = 0; i < 3; ++i) {
    FreePracticeWordResult result;
    result.detail.word = QString::fromLatin1(words[i]);
    result.detail.phonetic = i == 0 ? QStringLiteral("/ˈæpl/") : QString();
    result.detail.chinese = i == 0 ? QStringLiteral("n. 苹果") : QString();
    result.detail.oneLineChinese = i == 1 ? QStringLiteral("香蕉") : QString();
    if (mode == PracticeModeType::spelling) result.errorCount = i == 1 ? 2 : 0;
    if (mode == PracticeModeType::followCompare && i < 2) result.assessmentScore = i == 0 ? 87.5 : 87.4;
    params.results.push_back(result);
  }
  return params;
}

TEST_F(FreePracticePagesTest, CompletionStatisticsAndBothLayouts) {
  using namespace std::chrono_literals;
  EXPECT_EQ(FreePracticeCompletionPageState::formatElapsed(59s), QStringLiteral("00:59"));
  EXPECT_EQ(FreePracticeCompletionPageState::formatElapsed(61min + 5s), QStringLiteral("01:01:05"));
  EXPECT_EQ(FreePracticeCompletionPageState::formatElapsed(3s), QStringLiteral("00:03"));
  EXPECT_EQ(FreePracticeCompletionPageState::formatElapsed(59min + 59s + 999ms), QStringLiteral("59:59"));

  struct Case {
    QSize size;
    PracticeModeType mode;
    bool twoPanes;
    QStringList stats;
  };
  const std::vector<Case> cases{
      {{1280, 720}, PracticeModeType::spelling, true, {"3", "1", "01:01:05"}},
      {{900, 1200}, PracticeModeType::followCompare, false, {"3", "00:59"}},
      {{375, 812}, PracticeModeType::listReview, false, {"3", "00:03"}},
  };
  const std::vector<std::chrono::milliseconds> times{61min + 5s, 59s, 3s};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    mount(c.size);
    const int depth = int(router().stack().size());
    router().push(QStringLiteral("/free-practice-completion"), QVariant::fromValue(completionOf(c.mode, times[i])));
    settle();
    auto* state = topPage()->property("pageState").value<FreePracticeCompletionPageState*>();
    ASSERT_TRUE(state);
    EXPECT_EQ(topPage()->property("twoPanes").toBool(), c.twoPanes) << c.size.width();
    QStringList shown{QString::number(state->totalCount())};
    if (state->showsErrors()) shown << QString::number(state->errorWordCount());
    shown << state->elapsedText();
    EXPECT_EQ(shown, c.stats) << c.size.width();
    const QString background = c.twoPanes ? QStringLiteral("free-practice-completion-tablet-left-background")
                                          : QStringLiteral("free-practice-completion-header-background");
    QQuickItem* pane = find(background);
    ASSERT_TRUE(pane && pane->isVisible()) << c.size.width();
    QQuickItem* row0 = find(QStringLiteral("free-practice-completion-result-0"));
    ASSERT_TRUE(row0);
    if (c.mode == PracticeModeType::spelling) {
      EXPECT_TRUE(find(QStringLiteral("practice-result-check"), row0)->isVisible());
      EXPECT_TRUE(find(QStringLiteral("practice-result-errors"), find(QStringLiteral("free-practice-completion-result-1")))
                      ->isVisible());
    }
    if (c.mode == PracticeModeType::followCompare) {
      EXPECT_EQ(find(QStringLiteral("practice-result-score"), row0)->property("text").toString(), QStringLiteral("88分"));
      EXPECT_EQ(find(QStringLiteral("practice-result-score"), find(QStringLiteral("free-practice-completion-result-1")))
                    ->property("text")
                    .toString(),
                QStringLiteral("87分"));
    }
    saveScreenshot(QStringLiteral("practice_completion_%1x%2").arg(c.size.width()).arg(c.size.height()));
    click(find(QStringLiteral("free-practice-completion-done")));
    settle();
    EXPECT_EQ(int(router().stack().size()), depth) << c.size.width();
  }
}

}  // namespace
}  // namespace lk
