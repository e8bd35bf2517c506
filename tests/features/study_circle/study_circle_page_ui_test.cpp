// The 学习圈 tab over the sample service at phone and desktop sizes: turning
// the month, picking a day, pulling with the mouse, loading more history, and
// a history row of each resource type opening its route.
#include "tests/support/root_view_fixture.h"

#include "core/utils/link_navigator.h"
#include "features/study_circle/presentation/bloc/study_circle_bloc.h"
#include "features/study_circle/presentation/pages/study_circle_page_state.h"
#include "features/study_circle/presentation/study_circle_format.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>

namespace lk {
namespace {

class StudyCirclePageTest : public test::RootViewFixture {
 protected:
  void SetUp() override {
    qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    test::installApiClients(fake.baseUrl());
    test::await(TokenStorageService::saveToken(QStringLiteral("sample-password-token")));
  }
  void TearDown() override {
    unmount();
    credentials.reset();
    qunsetenv("TAVIKORA_DATA_DIR");
  }

  void openTab(QSize size) {
    mount(size);
    router().go("/?tab=studyCircle");
    // Loading ends one way or the other; a busy machine can take seconds over it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return bloc() && bloc()->status() != "initial" && bloc()->status() != "loading"; }, 30000));
    ASSERT_EQ(bloc()->status(), QStringLiteral("loaded"));
    settle(300);
  }
  StudyCircleBloc* bloc() {
    QQuickItem* page = find("studyCirclePage");
    auto* state = page ? page->property("pageState").value<StudyCirclePageState*>() : nullptr;
    return state ? state->bloc() : nullptr;
  }
  QString text(const QString& name) {
    QQuickItem* item = find(name);
    return item ? item->property("text").toString() : QString();
  }
  QQuickItem* list() { return find("studyCircleList"); }
  // Scrolls the history so that the row is made and shown, and returns it.
  QQuickItem* record(int row) {
    QMetaObject::invokeMethod(list(), "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 4 /* Contain */));
    settle(100);
    return find(QStringLiteral("record_%1").arg(row));
  }
  int statisticsRequests() { return fake.requestCount("/v2/learning/statistics"); }
  // Drags with the mouse from the list's top downwards.
  void pullDown() {
    QQuickItem* view = list();
    const QPoint start = view->mapToScene(QPointF(view->width() / 2, 40)).toPoint();
    QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 20; ++step) {
      QTest::mouseMove(window.get(), start + QPoint(0, step * 12), 16);
    }
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 240), 16);
  }

  QTemporaryDir data;
  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
};

TEST_F(StudyCirclePageTest, CalendarDaysPullingAndPaging) {
  const QDate today = QDate::currentDate();
  const QDate previous = QDate(today.year(), today.month(), 1).addMonths(-1);
  for (const QSize size : {QSize(375, 812), QSize(1280, 720)}) {
    SCOPED_TRACE(size.width());
    openTab(size);
    EXPECT_EQ(text("calendarTitle"), StudyCircleFormat::monthTitle(today.year(), today.month()));
    EXPECT_EQ(text("dailySummaryTitle"), studyCircleFormat::dateLabel(today) + " 学习小结");
    EXPECT_EQ(bloc()->history()->count(), 20);
    EXPECT_TRUE(find("record_0"));
    saveScreenshot(QStringLiteral("study_circle_%1x%2").arg(size.width()).arg(size.height()));

    click(find("calendarPrevious"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc()->focusedMonthNumber() == previous.month(); }, 5000));
    settle(200);
    EXPECT_EQ(text("calendarTitle"), StudyCircleFormat::monthTitle(previous.year(), previous.month()));
    EXPECT_EQ(bloc()->selectedDayKey(), previous.toString(Qt::ISODate));
    const QDate third = previous.addDays(2);
    click(find("calendarDay_" + third.toString(Qt::ISODate)));
    settle(100);
    EXPECT_EQ(bloc()->selectedDayKey(), third.toString(Qt::ISODate));
    EXPECT_EQ(text("dailySummaryTitle"), studyCircleFormat::dateLabel(third) + " 学习小结");
    saveScreenshot(QStringLiteral("study_circle_previous_month_%1x%2").arg(size.width()).arg(size.height()));

    // Pulling with the mouse refreshes: back to this month and today.
    const int before = statisticsRequests();
    pullDown();
    ASSERT_TRUE(QTest::qWaitFor([&] { return statisticsRequests() > before && bloc()->focusedMonthNumber() == today.month(); }, 5000));
    settle(600);

    // Scrolling to the end loads the next pages until the 45 rows are there.
    for (int expected : {40, 45}) {
      list()->setProperty("contentY", list()->property("contentHeight").toReal());
      ASSERT_TRUE(QTest::qWaitFor([&] { return bloc()->history()->count() == expected; }, 5000)) << expected;
      settle(100);
    }
    EXPECT_FALSE(bloc()->hasMoreHistory());
    EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
  }
}

TEST_F(StudyCirclePageTest, EachRowOpensItsResource) {
  openTab(QSize(1280, 720));
  std::vector<MusicPlayerInitializeEvent> music;
  std::vector<VideoPlayerInitializeFromApiEvent> videos;
  NavigationTargets::shared().initializeMusicPlayer = [&](const MusicPlayerInitializeEvent& e) { music.push_back(e); };
  NavigationTargets::shared().initializeVideoPlayer = [&](const VideoPlayerInitializeFromApiEvent& e) { videos.push_back(e); };
  struct Case {
    int row;
    QString location;  // "" : nothing is pushed
  };
  // The sample rows: 0 picture book, 1 song album, 2 video album, 4 word plan,
  // 5 picture-book album, 6 picture-book group, 10 a type without a page.
  const Case cases[] = {{0, "/reading"}, {1, "/audio-player"}, {2, "/video-player"}, {5, "/album-detail"},
                        {6, "/album-detail"}, {10, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    click(record(c.row));
    settle(200);
    if (c.location.isEmpty()) {
      EXPECT_EQ(router().stack().size(), 1u);
      continue;
    }
    EXPECT_EQ(router().currentLocation(), c.location);
    router().pop();
    settle();
  }
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].albumResourceId, 401);
  ASSERT_EQ(videos.size(), 1u);
  EXPECT_EQ(videos[0].albumResourceId, 501);

  // The word plan row selects the plan and switches to the vocabulary tab.
  click(record(4));
  settle(200);
  EXPECT_EQ(scaffold()->currentTab(), TabType::vocabulary);
  NavigationTargets::shared().initializeMusicPlayer = nullptr;
  NavigationTargets::shared().initializeVideoPlayer = nullptr;
}

// Coming back from a record's page leaves the calendar as it was: as wide and
// high as before, its last week above the learning times.
TEST_F(StudyCirclePageTest, TheCalendarKeepsItsSizeAfterARecordIsOpened) {
  for (const QSize size : {QSize(375, 812), QSize(1280, 720)}) {
    SCOPED_TRACE(size.width());
    openTab(size);
    const auto sceneRect = [](QQuickItem* item) {
      return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    QQuickItem* calendar = find("studyCalendar");
    ASSERT_TRUE(calendar);
    const QRectF before = sceneRect(calendar);
    ASSERT_GT(before.width(), 200);

    click(record(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return router().currentLocation() == "/reading"; }, 5000));
    settle();
    router().pop();
    settle();
    ASSERT_EQ(router().stack().size(), 1u);
    if (size.width() < 768) QMetaObject::invokeMethod(list(), "positionViewAtBeginning");
    settle(200);

    calendar = find("studyCalendar");
    ASSERT_TRUE(calendar);
    EXPECT_EQ(sceneRect(calendar), before);
    QQuickItem* lastDay = find("calendarDay_" + QDate::currentDate().addDays(QDate::currentDate().daysInMonth() - QDate::currentDate().day()).toString(Qt::ISODate));
    ASSERT_TRUE(lastDay);
    EXPECT_LE(sceneRect(lastDay).bottom(), sceneRect(find("learningDurationSummary")).top());
    saveScreenshot(QStringLiteral("study_circle_after_record_%1x%2").arg(size.width()).arg(size.height()));
  }
}

}  // namespace
}  // namespace lk
