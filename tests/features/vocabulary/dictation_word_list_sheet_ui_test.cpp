// The round's word list on the real root view: opened centred on the current
// row at both window forms, a tap returns the row, a close returns nothing;
// a long round keeps only the rows near the view.
#include "features/vocabulary/presentation/widgets/dictation_word_list_sheet.h"
#include "tests/support/lazy_list.h"
#include "tests/support/service_root_view_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

QList<WordDetail> wordListSheetWords(int count) {
  QList<WordDetail> words;
  for (int i = 0; i < count; ++i) {
    WordDetail d;
    d.word = i == 3 ? QString() : QStringLiteral("word%1").arg(i);
    d.chinese = i == 4 ? QString() : QStringLiteral("释义%1").arg(i);
    words << d;
  }
  return words;
}

class DictationWordListSheetTest : public test::ServiceRootViewFixture {
 protected:
  // Opens the sheet; `outcome` is set once it completes.
  void open(int current, int count, QString title = QStringLiteral("本轮单词")) {
    // A sheet closed just before may still be sliding out: its list would be found instead.
    ASSERT_TRUE(QTest::qWaitFor([this] { return find(QStringLiteral("dictation-word-list-content")) == nullptr; }, 10000));
    outcome.reset();
    runner = [this, current, count, title]() -> QCoro::Task<> {
      QCoro::Task<std::optional<int>> sheet =
          DictationWordListSheet::show(router(), current, wordListSheetWords(count), title);
      const std::optional<int> picked = co_await std::move(sheet);
      outcome = picked;
    };
    task.emplace(runner());
    ASSERT_TRUE(QTest::qWaitFor([this] { return find(QStringLiteral("dictation-word-list-content")) != nullptr; }, 5000));
    settle();
  }
  // Where row `index`'s centre sits in the list's viewport.
  qreal rowCentreInViewport(int index) {
    QQuickItem* list = find(QStringLiteral("dictation-word-list"));
    QQuickItem* row = find(QStringLiteral("dictation-word-list-item-%1").arg(index));
    if (!list || !row) return -1;
    return row->mapToItem(list, QPointF(0, row->height() / 2)).y();
  }

  std::function<QCoro::Task<>()> runner;
  std::optional<QCoro::Task<>> task;
  std::optional<std::optional<int>> outcome;
};

TEST_F(DictationWordListSheetTest, OpensWithTheCurrentRowCentredAndReturnsTheTappedRow) {
  struct Case {
    QSize size;
    bool dialog;
  };
  for (const Case& c : {Case{{375, 812}, false}, Case{{1280, 720}, true}}) {
    const QString form = QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height());
    mount(c.size);
    open(20, 30);
    QQuickItem* content = find(QStringLiteral("dictation-word-list-content"));
    QQuickItem* list = find(QStringLiteral("dictation-word-list"));
    ASSERT_TRUE(content && list) << form.toStdString();
    EXPECT_EQ(content->property("dialogMode").toBool(), c.dialog) << form.toStdString();
    EXPECT_EQ(find(QStringLiteral("dictation-word-list-close"))->isVisible(), c.dialog) << form.toStdString();
    EXPECT_LE(content->height(), c.size.height() * 0.82 + 0.5) << form.toStdString();
    if (c.dialog) {
      EXPECT_EQ(content->width(), 560) << form.toStdString();
    }
    EXPECT_NEAR(rowCentreInViewport(20), list->height() / 2, 0.5) << form.toStdString();
    EXPECT_EQ(find(QStringLiteral("dictation-word-list-item-20"))->height(), 72);
    EXPECT_EQ(find(QStringLiteral("dictation-word-list-current-mark"))->parentItem(),
              find(QStringLiteral("dictation-word-list-item-20")));
    settle(300);
    saveScreenshot(QStringLiteral("dictation_word_list_%1").arg(form));

    click(find(QStringLiteral("dictation-word-list-item-20")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return outcome.has_value(); }, 5000)) << form.toStdString();
    EXPECT_EQ(*outcome, std::optional<int>(20)) << form.toStdString();
  }
}

TEST_F(DictationWordListSheetTest, TheFirstWordStaysAtTheTopAndAClosedListGivesNothing) {
  mount({1280, 720});
  open(0, 30, QStringLiteral("播放列表"));
  EXPECT_EQ(find(QStringLiteral("dictation-word-list"))->property("contentY").toReal(), 0);
  EXPECT_EQ(find(QStringLiteral("dictation-word-list-title"))->property("text").toString(), QStringLiteral("播放列表"));
  click(find(QStringLiteral("dictation-word-list-close")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return outcome.has_value(); }, 5000));
  EXPECT_EQ(*outcome, std::nullopt);

  // A short list in the sheet form shrinks to its rows; blanks read as such.
  mount({375, 812});
  open(2, 5);
  QQuickItem* list = find(QStringLiteral("dictation-word-list"));
  EXPECT_EQ(list->height(), 5 * 72);
  EXPECT_EQ(list->property("contentY").toReal(), 0);
  EXPECT_EQ(find(QStringLiteral("dictation-word-list-word-3"))->property("text").toString(), QStringLiteral("暂无单词"));
  saveScreenshot(QStringLiteral("dictation_word_list_short_375x812"));
  router().pop();
  ASSERT_TRUE(QTest::qWaitFor([this] { return outcome.has_value(); }, 5000));
  EXPECT_EQ(*outcome, std::nullopt);
}

TEST_F(DictationWordListSheetTest, ALongRoundKeepsOnlyTheRowsNearTheView) {
  for (const QSize size : {QSize(375, 812), QSize(1280, 720)}) {
    const std::string form = QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString();
    mount(size);
    open(0, 300);
    QQuickItem* list = find(QStringLiteral("dictation-word-list"));
    ASSERT_TRUE(list) << form;
    EXPECT_TRUE(find(QStringLiteral("dictation-word-list-item-0"))) << form;
    EXPECT_EQ(list->property("contentHeight").toReal(), 300 * 72) << form;
    test::scrollListToEnd(list);
    settle(200);
    QQuickItem* last = find(QStringLiteral("dictation-word-list-item-299"));
    ASSERT_TRUE(last) << form;
    EXPECT_TRUE(test::shownInList(last, list)) << form;
    EXPECT_EQ(find(QStringLiteral("dictation-word-list-word-299"))->property("text").toString(), QStringLiteral("word299"));
    EXPECT_FALSE(find(QStringLiteral("dictation-word-list-item-0"))) << form;
    EXPECT_FALSE(find(QStringLiteral("dictation-word-list-item-150"))) << form;
    // A tap far down still returns its row.
    click(last);
    ASSERT_TRUE(QTest::qWaitFor([this] { return outcome.has_value(); }, 5000)) << form;
    EXPECT_EQ(*outcome, std::optional<int>(299)) << form;

    // Opened on a late row, the list is there; back at the top the first row is again.
    open(250, 300);
    list = find(QStringLiteral("dictation-word-list"));
    EXPECT_NEAR(rowCentreInViewport(250), list->height() / 2, 0.5) << form;
    EXPECT_FALSE(find(QStringLiteral("dictation-word-list-item-0"))) << form;
    test::scrollListToTop(list);
    settle(200);
    ASSERT_TRUE(find(QStringLiteral("dictation-word-list-item-0"))) << form;
    EXPECT_TRUE(test::shownInList(find(QStringLiteral("dictation-word-list-item-0")), list)) << form;
    router().pop();
    ASSERT_TRUE(QTest::qWaitFor([this] { return outcome.has_value(); }, 5000)) << form;
  }
}

TEST(DictationWordListOffset, CentresTheRowWithinTheScrollRange) {
  struct Case {
    int index, count;
    qreal viewport, offset;
  };
  for (const Case& c : {Case{20, 30, 500, 20 * 72 - 214}, Case{0, 30, 500, 0}, Case{29, 30, 500, 30 * 72 - 500},
                        Case{45, 30, 500, 30 * 72 - 500}, Case{-3, 30, 500, 0}, Case{2, 5, 600, 0},
                        Case{0, 0, 500, 0}}) {
    EXPECT_EQ(DictationWordListSheet::centredOffset(c.index, c.count, c.viewport), c.offset)
        << c.index << "/" << c.count;
  }
}

}  // namespace
}  // namespace lk
