// The plan editor: the offered paces of a word book, the first selection,
// and the controller's checks and outcomes against the fake service.
#include "core/network/dio_client.h"
#include "features/vocabulary/data/repositories/word_study_repository_impl.h"
#include "features/vocabulary/presentation/bloc/word_study_plan_editor_bloc.h"
#include "features/vocabulary/presentation/widgets/word_study_plan_sheet.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

using Pace = std::pair<int, int>;

WordBook planEditorBook(int totalWords, int daily = 0, int days = 0) {
  WordBook book;
  book.id = 2101;
  book.totalWords = totalWords;
  book.dailyNewWords = daily;
  book.totalStudyDays = days;
  book.planId = 101;
  return book;
}

std::vector<Pace> planEditorPaces(const std::vector<VocabularyLearningPlan>& plans) {
  std::vector<Pace> out;
  for (const VocabularyLearningPlan& plan : plans) out.emplace_back(plan.dailyWords, plan.studyDays);
  return out;
}

TEST(WordStudyPlanOptionsTest, OffersOnePacePerDayCountWithTheSmallestDailyCount) {
  struct Case {
    int words;
    std::vector<Pace> expected;
  };
  for (const Case& c : {Case{0, {{5, 1}}}, Case{1, {{5, 1}}}, Case{12, {{5, 3}, {10, 2}, {12, 1}}},
                        Case{100, {{5, 20}, {10, 10}, {15, 7}, {20, 5}, {25, 4}, {35, 3}, {50, 2}, {100, 1}}}}) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(planEditorPaces(WordStudyPlanSheet::buildLearningPlans(false, planEditorBook(c.words))), c.expected);
  }
  const auto thousand = planEditorPaces(WordStudyPlanSheet::buildLearningPlans(false, planEditorBook(1000)));
  EXPECT_EQ(thousand.size(), 26u);
  EXPECT_EQ(thousand.front(), Pace(5, 200));
  EXPECT_EQ(thousand.back(), Pace(500, 2));
  for (int dropped : {90, 300, 400, 450})
    EXPECT_TRUE(std::none_of(thousand.begin(), thousand.end(), [&](const Pace& p) { return p.first == dropped; }))
        << dropped;
  const auto big = planEditorPaces(WordStudyPlanSheet::buildLearningPlans(false, planEditorBook(3000)));
  EXPECT_EQ(big.back(), Pace(500, 6));
  EXPECT_TRUE(std::all_of(big.begin(), big.end(), [](const Pace& p) { return p.first <= 500; }));
}

TEST(WordStudyPlanOptionsTest, AnEditedPlanKeepsItsOwnPaceAndIsPreselected) {
  const WordBook edited = planEditorBook(1000, 33, 40);
  const auto plans = WordStudyPlanSheet::buildLearningPlans(true, edited);
  const auto paces = planEditorPaces(plans);
  EXPECT_NE(std::find(paces.begin(), paces.end(), Pace(33, 40)), paces.end());
  EXPECT_EQ(std::find(paces.begin(), paces.end(), Pace(25, 40)), paces.end()) << "33 takes 25's place";
  EXPECT_EQ(paces[size_t(WordStudyPlanSheet::initialSelection(plans, true, edited))], Pace(33, 40));

  // Stored days 0: an ordinary candidate with its own day count, dropped when
  // a smaller count has the same; the first option is preselected.
  const WordBook noDays = planEditorBook(1000, 32, 0);
  const auto offered = WordStudyPlanSheet::buildLearningPlans(true, noDays);
  const auto offeredPaces = planEditorPaces(offered);
  EXPECT_NE(std::find(offeredPaces.begin(), offeredPaces.end(), Pace(32, 32)), offeredPaces.end());
  EXPECT_EQ(WordStudyPlanSheet::initialSelection(offered, true, noDays), 0);
  const WordBook shadowed = planEditorBook(100, 32, 0);
  EXPECT_EQ(planEditorPaces(WordStudyPlanSheet::buildLearningPlans(true, shadowed)),
            planEditorPaces(WordStudyPlanSheet::buildLearningPlans(false, shadowed)));
}

TEST(WordStudyPlanOptionsTest, CreatingPreselectsTwentyADayElseTheLargestAndDatesCountFromToday) {
  const auto thousand = WordStudyPlanSheet::buildLearningPlans(false, planEditorBook(1000));
  EXPECT_EQ(planEditorPaces(thousand)[size_t(WordStudyPlanSheet::initialSelection(thousand, false, planEditorBook(1000)))],
            Pace(20, 50));
  const auto small = WordStudyPlanSheet::buildLearningPlans(false, planEditorBook(12));
  EXPECT_EQ(WordStudyPlanSheet::initialSelection(small, false, planEditorBook(12)), 2);

  const QDateTime now(QDate(2025, 3, 1), QTime(9, 30));
  const auto hundred = WordStudyPlanSheet::buildLearningPlans(false, planEditorBook(100), now);
  EXPECT_EQ(WordStudyPlanSheet::finishDateText(hundred.back().finishDate), QStringLiteral("2025年03月01日"));
  EXPECT_EQ(WordStudyPlanSheet::finishDateText(hundred[1].finishDate), QStringLiteral("2025年03月10日"));
  EXPECT_EQ(hundred[1].minutesPerDay, 20);
}

class WordStudyPlanEditorBlocTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    bloc = std::make_unique<WordStudyPlanEditorBloc>(std::make_shared<WordStudyRepositoryImpl>(WordStudyApi(*client)));
  }
  void TearDown() override {
    bloc.reset();
    client.reset();
    DataDirTest::TearDown();
  }
  bool settled() {
    return QTest::qWaitFor([this] { return !bloc->submitting(); }, 5000);
  }

  test::FakeService fake;
  test::TestCredentials credentials;
  std::unique_ptr<HttpClient> client;
  std::unique_ptr<WordStudyPlanEditorBloc> bloc;
};

TEST_F(WordStudyPlanEditorBlocTest, ChecksThePaceBeforeAskingTheService) {
  for (const auto& [daily, days, message] : std::vector<std::tuple<int, int, QString>>{
           {4, 3, QStringLiteral("每日学习词数须为 5-500 词")},
           {501, 3, QStringLiteral("每日学习词数须为 5-500 词")},
           {20, 0, QStringLiteral("学习天数须大于等于 1 天")}}) {
    bloc->create(2102, daily, days);
    const auto* failure = std::get_if<WordStudyPlanEditorFailureState>(&bloc->state());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, message);
  }
  EXPECT_EQ(fake.requestCount(QStringLiteral("/v2/word-study/plan/create")), 0);
}

TEST_F(WordStudyPlanEditorBlocTest, CreatesAndUpdatesWithThePlanIdTheServiceNames) {
  QSignalSpy succeeded(bloc.get(), &WordStudyPlanEditorBloc::succeeded);
  bloc->create(2102, 10, 2);
  EXPECT_TRUE(bloc->submitting());
  ASSERT_TRUE(settled());
  ASSERT_EQ(succeeded.count(), 1);
  const int created = succeeded.takeFirst().at(0).toInt();
  EXPECT_GT(created, 102);
  bloc->update(created, 5, 3);
  ASSERT_TRUE(settled());
  EXPECT_EQ(std::get<WordStudyPlanEditorSuccessState>(bloc->state()).planId, created);
}

// A membership refusal closes the sheet only when creating; an update shows it.
TEST_F(WordStudyPlanEditorBlocTest, AMembershipRefusalEndsACreationButIsAMessageForAnUpdate) {
  fake.setFault(test::FakeFault::bodyCode(4001));
  QSignalSpy membership(bloc.get(), &WordStudyPlanEditorBloc::membershipRequired);
  QSignalSpy failed(bloc.get(), &WordStudyPlanEditorBloc::failed);
  bloc->create(2102, 10, 2);
  ASSERT_TRUE(settled());
  EXPECT_EQ(membership.count(), 1);
  bloc->update(101, 10, 2);
  ASSERT_TRUE(settled());
  EXPECT_EQ(membership.count(), 1);
  ASSERT_EQ(failed.count(), 1);
  EXPECT_FALSE(failed.at(0).at(0).toString().isEmpty());
}

}  // namespace
}  // namespace lk
