// The plan sheet on the real root view at both window forms: as it opens, the
// wheels show the edited plan's own pace and nothing warns; turning one wheel
// then moves the other to the same option.
#include "features/vocabulary/presentation/widgets/word_study_plan_sheet.h"
#include "tests/support/service_root_view_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

class WordStudyPlanSheetTest : public test::ServiceRootViewFixture {
 protected:
  // Opens the sheet to edit a plan of 60 words at 10 a day over 6 days: six
  // options (5, 10, 15, 20, 30 and 60 a day), the second one the plan's own.
  void open() {
    WordBook book;
    book.id = 7;
    book.name = QStringLiteral("小学词汇");
    book.totalWords = 60;
    book.hasJoinedPlan = true;
    book.planId = 31;
    book.dailyNewWords = 10;
    book.totalStudyDays = 6;
    runner = [this, book]() -> QCoro::Task<> {
      QCoro::Task<std::optional<int>> sheet = WordStudyPlanSheet::show(router(), book, true);
      co_await std::move(sheet);
    };
    task.emplace(runner());
    ASSERT_TRUE(QTest::qWaitFor([this] { return find(QStringLiteral("word-study-plan-days-wheel")) != nullptr; }, 5000));
  }
  int wheelIndex(const char* name) { return find(QString::fromLatin1(name))->property("currentIndex").toInt(); }

  std::function<QCoro::Task<>()> runner;
  std::optional<QCoro::Task<>> task;
};

TEST_F(WordStudyPlanSheetTest, OpensOnThePlansOwnPaceAndTheWheelsFollowEachOther) {
  for (const QSize size : {QSize(375, 812), QSize(1280, 720)}) {
    const std::string form = QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString();
    mount(size);
    open();
    QQuickItem* sheet = find(QStringLiteral("word-study-plan-sheet"));
    ASSERT_TRUE(sheet) << form;
    ASSERT_EQ(sheet->property("plans").toList().size(), 6) << form;
    EXPECT_EQ(sheet->property("selected").toInt(), 1) << form;
    EXPECT_EQ(wheelIndex("word-study-plan-words-wheel"), 1) << form;
    EXPECT_EQ(wheelIndex("word-study-plan-days-wheel"), 4) << form;
    EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
    settle();

    click(find(QStringLiteral("word-study-plan-days-2")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->property("selected").toInt() == 2; }, 5000)) << form;
    EXPECT_TRUE(QTest::qWaitFor([&] { return wheelIndex("word-study-plan-words-wheel") == 2; }, 5000)) << form;
    router().pop();
    ASSERT_TRUE(QTest::qWaitFor([this] { return find(QStringLiteral("word-study-plan-sheet")) == nullptr; }, 10000)) << form;
    EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
  }
}

}  // namespace
}  // namespace lk
