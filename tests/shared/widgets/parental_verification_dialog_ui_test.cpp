// The parental check over the real root view: one check per router, the
// close button, solving it on the digit pad, and a wrong answer.
#include "shared/blocs/parental_verification/parental_verification_bloc.h"
#include "shared/widgets/parental_verification_dialog.h"
#include "tests/support/root_view_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

class ParentalVerificationDialogTest : public test::RootViewFixture {
 protected:
  void SetUp() override { mount(QSize(375, 812)); }

  // Starts a check and lets the dialog appear.
  std::pair<QCoro::Task<bool>, std::shared_ptr<std::optional<bool>>> start(bool needAuditPopUp = true) {
    auto result = std::make_shared<std::optional<bool>>();
    auto task = [](QObject* context, bool need, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<bool> {
      const bool ok = co_await ParentalVerificationDialog::showIfNeeded(context, need);
      *out = ok;
      co_return ok;
    }(&viewContext, needAuditPopUp, result);
    settle(250);
    return {std::move(task), result};
  }
  ParentalVerificationBloc* bloc() {
    QQuickItem* page = topPage();
    return page ? page->property("bloc").value<ParentalVerificationBloc*>() : nullptr;
  }
  bool dialogOpen() {
    return router().stack().back()->info.name == QLatin1String("ParentalVerificationDialog");
  }
  void press(int digit) {
    click(find(QStringLiteral("digit%1").arg(digit), topPage()));
    settle(30);
  }

  QObject viewContext;
};

TEST_F(ParentalVerificationDialogTest, SolvingTheQuestionOnThePadLetsTheCallerGoOn) {
  auto [task, result] = start();
  ASSERT_TRUE(dialogOpen());
  ParentalVerificationBloc* check = bloc();
  ASSERT_TRUE(check);
  EXPECT_EQ(find(QStringLiteral("parentalQuestion"), topPage())->property("text").toString(), check->question());
  saveScreenshot(QStringLiteral("parental_verification_375x812"));
  const QString answer = check->state().answer();
  for (const QChar digit : answer) press(digit.digitValue());
  ASSERT_TRUE(result->has_value());
  EXPECT_TRUE(**result);
  EXPECT_FALSE(dialogOpen());
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(ParentalVerificationDialogTest, AWrongAnswerShowsTheErrorAndANewQuestion) {
  auto [task, result] = start();
  ParentalVerificationBloc* check = bloc();
  ASSERT_TRUE(check);
  const ParentalVerificationState before = check->state();
  // A wrong answer of the right length.
  QString wrong = before.answer();
  wrong[wrong.size() - 1] = QChar(u'0' + (wrong.back().digitValue() + 1) % 10);
  for (const QChar digit : wrong) press(digit.digitValue());
  EXPECT_TRUE(check->hasError());
  EXPECT_NE(check->state().pairNumber(), before.pairNumber());
  EXPECT_EQ(find(QStringLiteral("parentalHint"), topPage())->property("text").toString(),
            QStringLiteral("答案不正确，请家长重试"));
  EXPECT_EQ(find(QStringLiteral("parentalAnswer"), topPage())->property("border").value<QObject*>()->property("color").value<QColor>(),
            QColor(0xFFED6E4E));
  EXPECT_FALSE(find(QStringLiteral("parentalDelete"), topPage())->isEnabled());
  EXPECT_TRUE(find(QStringLiteral("parentalRefresh"), topPage())->isEnabled());
  EXPECT_FALSE(result->has_value());
  click(find(QStringLiteral("parentalClose"), topPage()));
  settle(50);
  ASSERT_TRUE(result->has_value());
  EXPECT_FALSE(**result);
}

TEST_F(ParentalVerificationDialogTest, OneCheckPerRouterAndTheBarrierDoesNothing) {
  QObject other;
  bool immediate = true;
  EXPECT_TRUE(QCoro::waitFor(ParentalVerificationDialog::showIfNeeded(&other, false)));
  EXPECT_EQ(router().stack().size(), 1u) << "no dialog without needAuditPopUp";

  auto [task, result] = start();
  ASSERT_TRUE(dialogOpen());
  EXPECT_FALSE(QCoro::waitFor(ParentalVerificationDialog::showIfNeeded(&other)));
  EXPECT_FALSE(QCoro::waitFor(ParentalVerificationDialog::showIfNeeded(&other, false)));
  QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
  settle(50);
  EXPECT_TRUE(dialogOpen());
  EXPECT_FALSE(result->has_value());

  // Popped without a value: false, and the router is free again.
  router().pop();
  settle(50);
  ASSERT_TRUE(result->has_value());
  EXPECT_FALSE(**result);
  EXPECT_TRUE(QCoro::waitFor(ParentalVerificationDialog::showIfNeeded(&other, false)));
  EXPECT_FALSE(QCoro::waitFor(ParentalVerificationDialog::showIfNeeded(nullptr)));
  (void)immediate;
}

}  // namespace
}  // namespace lk
