// The study circle controller over the real repository and the fake service,
// on a manual clock: loading, month and day changes, paging, refreshing, and
// which late replies are dropped.
#include "features/study_circle/presentation/bloc/study_circle_bloc.h"

#include <gtest/gtest.h>

#include <QTest>

#include "core/network/dio_client.h"
#include "main_tavikora.h"
#include "features/study_circle/data/repositories/study_circle_repository_impl.h"
#include "platform/time/clock.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/repository_outcome.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

using test::await;
using test::envelope;
using test::FakeRequest;
using test::FakeResponder;
using test::FakeResponse;

Json studyCircleTestDay(int year, int month, int day, int seconds) {
  return {{"day", day}, {"month", month}, {"year", year}, {"learningDuration", seconds}, {"completeCount", 2},
          {"durationStats", {{"listen", seconds}}}};
}

// March 2026: the 2nd with 0 seconds but completions, the 14th and 15th learned.
Json studyCircleTestMarch() {
  return {{"summaryInfo", {{"today", 600}, {"todayCount", 3}}},
          {"statisticsList", Json::array({studyCircleTestDay(2026, 3, 2, 0), studyCircleTestDay(2026, 3, 14, 300),
                                          studyCircleTestDay(2026, 3, 15, 600)})}};
}

class StudyCircleBlocTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    FlavorConfig::install(tavikoraFlavorConfig());
    previousTz_ = qgetenv("TZ");
    qputenv("TZ", "UTC");
    tzset();
    Clock::setShared(&clock);
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    await(TokenStorageService::saveToken(QStringLiteral("tok-1")));
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    // Statistics answer by month from `months`, or wait when `holdStatistics` is set.
    fake.overrideRouteAsync(QStringLiteral("GET"), QStringLiteral("/v2/learning/statistics"),
                            [this](const FakeRequest& request, FakeResponder respond) {
                              const QString month = request.queryValue(QStringLiteral("queryMonth"));
                              const Json body = months.contains(month) ? envelope(true, 200, "ok", months[month])
                                                                       : envelope(false, 200, "无统计", nullptr);
                              if (holdStatistics) {
                                held.push_back([respond, body] { respond(FakeResponse::json(body)); });
                              } else {
                                respond(FakeResponse::json(body));
                              }
                            });
    months[QStringLiteral("2026-03")] = studyCircleTestMarch();
    months[QStringLiteral("2026-02")] = {{"statisticsList", Json::array({studyCircleTestDay(2026, 2, 3, 60)})}};
    bloc = std::make_unique<StudyCircleBloc>(std::make_shared<StudyCircleRepositoryImpl>(StudyCircleApi(*client)));
    QObject::connect(bloc.get(), &StudyCircleBloc::stateEmitted, [this] { states.push_back(bloc->state()); });
  }
  void TearDown() override {
    bloc.reset();
    client.reset();
    credentials.reset();
    Clock::setShared(nullptr);
    if (previousTz_.isNull()) qunsetenv("TZ");
    else qputenv("TZ", previousTz_);
    tzset();
    DataDirTest::TearDown();
  }

  const StudyCircleLoadedState& loaded() {
    EXPECT_NE(bloc->loaded(), nullptr);
    return *bloc->loaded();
  }
  bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }
  void loadAndWait() {
    bloc->load();
    ASSERT_TRUE(waitFor([&] { return bloc->loaded() != nullptr; }));
  }
  int requestsTo(const QString& path) { return fake.requestCount(path); }
  void holdHistory() {
    fake.overrideRouteAsync(QStringLiteral("GET"), QStringLiteral("/v2/learning/history"),
                            [this](const FakeRequest& request, FakeResponder respond) {
                              heldHistory.push_back({request.queryValue(QStringLiteral("page")).toInt(), respond});
                            });
  }
  void answerHistory(int index, const Json& body) { heldHistory[index].second(FakeResponse::json(body)); }
  Json historyPage(int rows, int total) {
    Json content = Json::array();
    for (int i = 0; i < rows; ++i) content.push_back({{"title", "r" + std::to_string(i)}, {"resourceType", "picture_book"}});
    return envelope(true, 200, "ok", {{"content", content}, {"totalElements", total}});
  }

  ManualClock clock{QDateTime(QDate(2026, 3, 15), QTime(10, 0), Qt::UTC)};
  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  QMap<QString, Json> months;
  bool holdStatistics = false;
  std::vector<std::function<void()>> held;
  std::vector<std::pair<int, FakeResponder>> heldHistory;
  std::unique_ptr<StudyCircleBloc> bloc;
  std::vector<StudyCircleState> states;

 private:
  QByteArray previousTz_;
};

TEST_F(StudyCircleBlocTest, LoadShowsTheCurrentMonthTodayAndTheFirstPage) {
  holdStatistics = true;
  bloc->load();
  // Both requests are out before either is answered.
  ASSERT_TRUE(waitFor([&] { return held.size() == 1 && requestsTo(QStringLiteral("/v2/learning/history")) == 1; }));
  EXPECT_TRUE(std::holds_alternative<StudyCircleLoadingState>(bloc->state()));
  held[0]();
  ASSERT_TRUE(waitFor([&] { return bloc->loaded() != nullptr; }));
  const StudyCircleLoadedState& state = loaded();
  EXPECT_EQ(fake.lastRequest(QStringLiteral("/v2/learning/statistics"))->queryValue("queryMonth"), "2026-03");
  EXPECT_EQ(state.focusedMonth, clock.now().toLocalTime());
  EXPECT_EQ(state.selectedDay, clock.now().toLocalTime());
  // A day with completions but no seconds is not learned.
  EXPECT_EQ(state.learnedDays, (std::set<QDate>{QDate(2026, 3, 14), QDate(2026, 3, 15)}));
  ASSERT_TRUE(state.selectedDayStats.has_value());
  EXPECT_EQ(state.selectedDayStats->day, 15);
  EXPECT_EQ(state.historyItems.size(), 20u);
  EXPECT_EQ(state.historyTotal, 45);
  EXPECT_TRUE(state.hasMoreHistory);
  EXPECT_EQ(bloc->history()->count(), 20);
  EXPECT_EQ(bloc->dailySummary().value("dateLabel").toString(), QStringLiteral("3月15日"));
}

TEST_F(StudyCircleBlocTest, AStatisticsFailureEndsTheLoadInTheErrorState) {
  months.remove(QStringLiteral("2026-03"));
  bloc->load();
  ASSERT_TRUE(waitFor([&] { return std::holds_alternative<StudyCircleErrorState>(bloc->state()); }));
  EXPECT_EQ(std::get<StudyCircleErrorState>(bloc->state()).message,
            QStringLiteral("加载失败: Exception: 获取学习统计失败: 无统计"));
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<StudyCircleLoadingState>(states[0]));
  // Month, day and page events are ignored outside the loaded state.
  bloc->changeMonth(QDate(2026, 2, 1));
  bloc->selectDay(QDate(2026, 3, 1));
  bloc->loadMore();
  QTest::qWait(50);
  EXPECT_EQ(states.size(), 2u);
  EXPECT_EQ(requestsTo(QStringLiteral("/v2/learning/statistics")), 1);
}

TEST_F(StudyCircleBlocTest, MonthsAndDaysSelectTheirRows) {
  loadAndWait();
  bloc->selectDay(QDate(2026, 2, 3));  // another month than the loaded statistics
  ASSERT_TRUE(waitFor([&] { return loaded().selectedDay.date() == QDate(2026, 2, 3); }));
  EXPECT_FALSE(loaded().selectedDayStats.has_value());
  EXPECT_EQ(bloc->dailySummary().value("durationText").toString(), QStringLiteral("0m 0s"));

  bloc->changeMonth(QDate(2026, 2, 20));
  ASSERT_TRUE(waitFor([&] { return loaded().focusedMonth.date() == QDate(2026, 2, 20); }));
  EXPECT_EQ(loaded().selectedDay.date(), QDate(2026, 2, 1));  // no row for day 1
  EXPECT_FALSE(loaded().selectedDayStats.has_value());
  EXPECT_EQ(loaded().learnedDays, (std::set<QDate>{QDate(2026, 2, 3)}));
  EXPECT_EQ(loaded().historyItems.size(), 20u);  // the history is not touched

  // A failed month change leaves the state as it is.
  const StudyCircleLoadedState before = loaded();
  bloc->changeMonth(QDate(2025, 12, 1));
  ASSERT_TRUE(waitFor([&] { return requestsTo(QStringLiteral("/v2/learning/statistics")) == 3; }));
  QTest::qWait(50);
  EXPECT_EQ(loaded(), before);
}

TEST_F(StudyCircleBlocTest, HistoryPagesUntilTheTotalAndRetriesAFailedPage) {
  loadAndWait();
  bloc->loadMore();
  bloc->loadMore();  // ignored: a page is already loading
  ASSERT_TRUE(waitFor([&] { return loaded().historyPage == 2 && !loaded().isLoadingMore; }));
  EXPECT_EQ(requestsTo(QStringLiteral("/v2/learning/history")), 2);
  EXPECT_EQ(loaded().historyItems.size(), 40u);

  fake.setFault(QStringLiteral("/v2/learning/history"), test::FakeFault::httpStatus(500).times(1));
  bloc->loadMore();
  ASSERT_TRUE(waitFor([&] { return requestsTo(QStringLiteral("/v2/learning/history")) == 3 && !loaded().isLoadingMore; }));
  EXPECT_EQ(loaded().historyPage, 2);
  EXPECT_TRUE(loaded().hasMoreHistory);
  bloc->loadMore();
  ASSERT_TRUE(waitFor([&] { return loaded().historyPage == 3; }));
  EXPECT_EQ(fake.lastRequest(QStringLiteral("/v2/learning/history"))->queryValue("page"), "3");
  EXPECT_EQ(loaded().historyItems.size(), 45u);
  EXPECT_FALSE(loaded().hasMoreHistory);
  bloc->loadMore();  // nothing more
  QTest::qWait(50);
  EXPECT_EQ(requestsTo(QStringLiteral("/v2/learning/history")), 4);

  // An empty first page has nothing more.
  fake.overrideRoute(QStringLiteral("GET"), QStringLiteral("/v2/learning/history"),
                     [this](const FakeRequest&) { return FakeResponse::json(historyPage(0, 0)); });
  bloc->refresh();
  ASSERT_TRUE(waitFor([&] { return loaded().historyItems.empty(); }));
  EXPECT_FALSE(loaded().hasMoreHistory);
}

TEST_F(StudyCircleBlocTest, RefreshReturnsToTodayAndMarksAFailure) {
  loadAndWait();
  bloc->changeMonth(QDate(2026, 2, 10));
  ASSERT_TRUE(waitFor([&] { return loaded().focusedMonth.date().month() == 2; }));
  clock.setNow(QDateTime(QDate(2026, 3, 16), QTime(9, 0), Qt::UTC));
  int ended = 0;
  QObject::connect(bloc.get(), &StudyCircleBloc::refreshEnded, [&] { ++ended; });
  bloc->refresh();
  ASSERT_TRUE(waitFor([&] { return ended == 1; }));
  EXPECT_EQ(loaded().focusedMonth.date(), QDate(2026, 3, 16));
  EXPECT_EQ(loaded().selectedDay.date(), QDate(2026, 3, 16));
  EXPECT_FALSE(loaded().selectedDayStats.has_value());

  months.remove(QStringLiteral("2026-03"));
  bloc->refresh();
  ASSERT_TRUE(waitFor([&] { return ended == 2; }));
  EXPECT_TRUE(loaded().refreshFailed);
  EXPECT_EQ(loaded().historyItems.size(), 20u);
  bloc->refresh();  // a second failure in a row still ends its indicator
  ASSERT_TRUE(waitFor([&] { return ended == 3; }));
  bloc->selectDay(QDate(2026, 3, 14));
  ASSERT_TRUE(waitFor([&] { return !loaded().refreshFailed; }));
  EXPECT_TRUE(loaded().selectedDayStats.has_value());
}

TEST_F(StudyCircleBlocTest, LateMonthRepliesAreDropped) {
  loadAndWait();
  holdStatistics = true;
  bloc->changeMonth(QDate(2026, 2, 1));
  bloc->changeMonth(QDate(2026, 3, 1));
  ASSERT_TRUE(waitFor([&] { return held.size() == 2; }));
  held[1]();
  ASSERT_TRUE(waitFor([&] { return loaded().focusedMonth.date() == QDate(2026, 3, 1); }));
  held[0]();  // February arrives after the later change: dropped
  QTest::qWait(100);
  EXPECT_EQ(loaded().focusedMonth.date(), QDate(2026, 3, 1));

  // A refresh started after a month change wins over it.
  bloc->changeMonth(QDate(2026, 2, 1));
  bloc->refresh();
  ASSERT_TRUE(waitFor([&] { return held.size() == 4; }));
  held[3]();
  ASSERT_TRUE(waitFor([&] { return loaded().focusedMonth.date() == QDate(2026, 3, 15); }));
  held[2]();
  QTest::qWait(100);
  EXPECT_EQ(loaded().focusedMonth.date(), QDate(2026, 3, 15));
}

TEST_F(StudyCircleBlocTest, APageRequestedBeforeARefreshIsDroppedAndStopsLoading) {
  loadAndWait();
  holdHistory();
  bloc->loadMore();
  ASSERT_TRUE(waitFor([&] { return heldHistory.size() == 1; }));
  months.remove(QStringLiteral("2026-03"));  // the refresh fails: the old list stays
  bloc->refresh();
  ASSERT_TRUE(waitFor([&] { return heldHistory.size() == 2 && loaded().refreshFailed; }));
  EXPECT_TRUE(loaded().isLoadingMore);
  answerHistory(0, historyPage(20, 45));
  ASSERT_TRUE(waitFor([&] { return !loaded().isLoadingMore; }));
  EXPECT_EQ(loaded().historyItems.size(), 20u);  // not appended to the replaced history
  EXPECT_EQ(loaded().historyPage, 1);
  answerHistory(1, historyPage(20, 45));
}

}  // namespace
}  // namespace lk
