// The study-plan records: each reading rule on a small reply, the text form
// and write-back order, the incomplete-past-days flag, the plan calendar on a
// manual clock in several machine zones, and the completed-task cache.
#include "features/study_plan/data/models/daily_tasks_dto.h"
#include "features/study_plan/data/models/my_plan_dto.h"
#include "features/study_plan/data/models/plan_detail_dto.h"
#include "features/study_plan/data/models/plan_result_dtos.h"
#include "features/study_plan/data/models/public_plan_dto.h"
#include "features/study_plan/data/models/task_calendar_dto.h"
#include "features/study_plan/data/models/weekly_overview_dto.h"
#include "features/study_plan/domain/entities/study_plan_task_date.h"
#include "features/study_plan/presentation/utils/study_plan_completed_task_session_cache.h"
#include "platform/time/clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>

namespace lk {
namespace {

Json planRecordsJson(const char* text) { return Json::parse(text); }

// What reading a reply gives: "ok" or the path of the key that failed.
std::string planRecordsReadOutcome(const std::function<void()>& read) {
  try {
    read();
    return "ok";
  } catch (const JsonReadError& e) {
    return "fails at " + e.path();
  }
}

TEST(StudyPlanRecordsTest, EachReadingRuleOnItsOwnReply) {
  struct Case {
    const char* name;
    std::function<void()> read;
    std::string expected;
  };
  const auto detail = [](const char* text) {
    return [json = planRecordsJson(text)] { PlanDetailDto::fromJson(JsonReader(json, "result")); };
  };
  const auto daily = [](const char* text) {
    return [json = planRecordsJson(text)] { DailyTasksDto::fromJson(JsonReader(json, "result")); };
  };
  const auto overview = [](const char* text) {
    return [json = planRecordsJson(text)] { WeeklyOverviewDto::fromJson(JsonReader(json, "result")); };
  };
  const auto publicPage = [](const char* text) {
    return [json = planRecordsJson(text)] { PublicPlanPageDto::fromJson(JsonReader(json, "result")); };
  };
  const char* goodTask =
      R"({"taskId":1,"resourceId":2,"resourceType":"song","title":"t","taskType":"study","sortOrder":0})";
  const Case cases[] = {
      {"empty detail", detail("{}"), "ok"},
      {"null keys read as absent", detail(R"({"planId":null,"planName":null,"albums":null})"), "ok"},
      {"text where a number is due", detail(R"({"planId":"7"})"), "fails at result.planId"},
      {"number where a text is due, optional key", detail(R"({"tag":3})"), "fails at result.tag"},
      {"list element not an object", detail(R"({"albums":[3]})"), "fails at result.albums[0]"},
      {"nested page of another kind", detail(R"({"studyPlanDetail":[]})"), "fails at result.studyPlanDetail"},
      {"plan-day task without any key", detail(R"({"studyPlanDetail":{"items":[{"items":[{}]}]}})"), "ok"},
      {"flag of another kind", detail(R"({"joined":1})"), "fails at result.joined"},
      {"daily task complete", daily((std::string(R"({"planGroups":[{"planId":1,"planName":"p","planType":"x","currentDay":1,"taskCount":1,"completedCount":0,"tasks":[)") + goodTask + "]}]}").c_str()), "ok"},
      {"daily task without taskType",
       daily(R"({"planGroups":[{"planId":1,"planName":"p","planType":"x","currentDay":1,"taskCount":1,"completedCount":0,"tasks":[{"taskId":1,"resourceId":2,"resourceType":"song","title":"t","sortOrder":0}]}]})"),
       "fails at result.planGroups[0].tasks[0].taskType"},
      {"group without planName", daily(R"({"planGroups":[{"planId":1,"planType":"x","currentDay":1,"taskCount":1,"completedCount":0}]})"),
       "fails at result.planGroups[0].planName"},
      {"check-in day 2.0", overview(R"({"weeklyCheckinDays":[1,2.0]})"), "ok"},
      {"check-in day as text", overview(R"({"weeklyCheckinDays":[1,"2"]})"), "fails at result.weeklyCheckinDays[1]"},
      {"avatar as a number", publicPage(R"({"items":[{"participantAvatars":["a",3]}]})"),
       "fails at result.items[0].participantAvatars[1]"},
  };
  for (const Case& c : cases) EXPECT_EQ(planRecordsReadOutcome(c.read), c.expected) << c.name;
}

TEST(StudyPlanRecordsTest, AbsentKeysTakeTheirDefaultsAndIntegersDropTheFraction) {
  const Json page = planRecordsJson(R"({"planId":9007199254740993,"totalDays":0,"progress":0.25,
      "studyPlanDetail":{"totalDays":30.9,"hasMore":true,"items":[{"dayNum":-2.5,"items":[{"resourceId":5}]}]}})");
  const PlanDetailDto dto = PlanDetailDto::fromJson(JsonReader(page, "result"));
  EXPECT_EQ(dto.planId, 9007199254740993LL) << "64-bit ids survive";
  EXPECT_EQ(dto.planItemsPerDay, 1);
  EXPECT_EQ(dto.studyPlanDetail->pageSize, 7);
  EXPECT_EQ(dto.studyPlanDetail->pageNo, 1);
  EXPECT_EQ(dto.studyPlanDetail->items[0].dayNum, -2);
  const PlanDetail detail = dto.toEntity();
  EXPECT_EQ(detail.totalDays, 30) << "the day page's count when the plan gives none";
  EXPECT_TRUE(detail.hasMoreDays);
  EXPECT_EQ(detail.days[0].items[0].taskId, std::nullopt);
  EXPECT_EQ(detail.days[0].items[0].resourceType, QString());
  EXPECT_EQ(detail.progress, 0.25);

  const struct {
    const char* text;
    qint64 totalDays;
    bool hasMoreDays;
  } totals[] = {{R"({"totalDays":21,"studyPlanDetail":{"totalDays":30}})", 21, false},
                {R"({"totalDays":5})", 5, false},
                {R"({"totalDays":0})", 0, false},
                {"{}", 0, false}};
  for (const auto& t : totals) {
    const PlanDetail d = PlanDetailDto::fromJson(JsonReader(planRecordsJson(t.text))).toEntity();
    EXPECT_EQ(d.totalDays, t.totalDays) << t.text;
    EXPECT_TRUE(d.days.empty()) << t.text;
  }

  const MyPlanPage mine = MyPlanPageDto::fromJson(JsonReader(planRecordsJson(R"({"items":[{}]})"))).toEntity();
  EXPECT_EQ(mine.items[0].status, QStringLiteral("active"));
  EXPECT_EQ(mine.items[0].planName, QString());
  const PublicPlanPage empty = PublicPlanPageDto::fromJson(JsonReader(planRecordsJson("{}"))).toEntity();
  EXPECT_EQ(empty.pageSize, 10);
  EXPECT_FALSE(empty.hasMore);
  const PublicPlan plan =
      PublicPlanPageDto::fromJson(JsonReader(planRecordsJson(R"({"items":[{"planResources":[{}]}]})"))).toEntity().items[0];
  EXPECT_EQ(plan.planId, 0);
  EXPECT_FALSE(plan.joined);
  EXPECT_EQ(plan.planResources[0], (PlanResource{0, QString()}));
  PublicPlan joined = plan;
  joined.joined = true;
  EXPECT_EQ(joined.accountPlanId, std::nullopt) << "copy with only joined keeps the copy id";
  EXPECT_NE(joined, plan);
  EXPECT_EQ(JoinPlanResultDto::fromJson(JsonReader(planRecordsJson("{}"))).accountPlanId, 0);
}

TEST(StudyPlanRecordsTest, DailyTasksFlattenInGroupOrderAndShareTheTaskObjects) {
  const Json reply = planRecordsJson(R"({"queryDate":"2025-03-01","totalCount":3,"planGroups":[
      {"planId":1,"planName":"A","planType":"x","currentDay":2,"taskCount":2,"completedCount":1,"tasks":[
        {"taskId":11,"resourceId":101,"resourceType":"picture_book","title":"a1","taskType":"s","sortOrder":0,"completeTime":""},
        {"taskId":12,"resourceId":102,"resourceType":"song","title":"a2","taskType":"s","sortOrder":1,"completeTime":null}]},
      {"planId":2,"planName":"B","planType":"y","currentDay":1,"taskCount":1,"completedCount":0,"tasks":[
        {"taskId":21,"resourceId":201,"resourceType":"video","title":"b1","taskType":"s","sortOrder":0,"albumId":7}]}]})");
  const DailyTasksData data = DailyTasksDto::fromJson(JsonReader(reply)).toEntity();
  ASSERT_EQ(data.tasks.size(), 3u);
  EXPECT_EQ(data.tasks[0]->taskId, 11);
  EXPECT_EQ(data.tasks[2]->taskId, 21);
  EXPECT_TRUE(data.tasks[0]->isCompleted) << "an empty completion time counts";
  EXPECT_FALSE(data.tasks[1]->isCompleted);
  EXPECT_EQ(data.tasks[2]->planName, QStringLiteral("B"));
  EXPECT_EQ(data.tasks[2]->albumId, 7);
  EXPECT_EQ(data.planGroups[1].tasks[0], data.tasks[2]) << "the same object";
}

TEST(StudyPlanRecordsTest, TextFormAndWriteBackKeepTableOrder) {
  const Json day = planRecordsJson(R"({"items":[{"taskId":4,"title":"t","sortOrder":2.7}],"dayNum":3})");
  const StudyPlanDayDto dto = StudyPlanDayDto::fromJson(JsonReader(day));
  EXPECT_EQ(dto.toString(),
            QStringLiteral("StudyPlanDayDto(dayNum: 3, planDate: null, taskCount: 0, completedCount: 0, title: null, "
                           "items: [TaskItemDto(taskId: 4, resourceId: null, resourceType: null, title: t, coverUrl: "
                           "null, albumId: null, taskType: null, sortOrder: 2, completeTime: null)])"));
  EXPECT_EQ(dto.toJson().dump(),
            R"({"dayNum":3,"planDate":null,"taskCount":0,"completedCount":0,"title":null,"items":[{"taskId":4,)"
            R"("resourceId":null,"resourceType":null,"title":"t","coverUrl":null,"albumId":null,"taskType":null,)"
            R"("sortOrder":2,"completeTime":null}]})");
  EXPECT_EQ(StudyPlanDayDto::fromJson(JsonReader(dto.toJson())), dto) << "written back, read again";

  const TaskCalendarDto calendar = TaskCalendarDto::fromJson(
      JsonReader(planRecordsJson(R"({"days":[{"date":"2025-03-03"}],"weekEndDate":"e","weekStartDate":"s","today":"t"})")));
  EXPECT_EQ(calendar.toJson().dump(),
            R"({"today":"t","weekStartDate":"s","weekEndDate":"e","days":[{"date":"2025-03-03","totalCount":null,)"
            R"("completedCount":null,"status":"no_task"}]})");
  EXPECT_EQ(calendar.toEntity().toString(),
            QStringLiteral("TaskCalendarEntity(today: t, weekStartDate: s, weekEndDate: e, days: [TaskCalendarDayEntity("
                           "date: 2025-03-03, totalCount: null, completedCount: null, status: no_task)])"));
  const WeeklyOverviewDto overview = WeeklyOverviewDto::fromJson(JsonReader(planRecordsJson(R"({"weeklyCheckinDays":[1,2.0]})")));
  EXPECT_EQ(overview.toJson().dump(),
            R"({"completedTasks":0,"inProgressCount":0,"totalDays":0,"weeklyCheckinDays":[1,2],"weekStartDate":null,"weekEndDate":null})");
  EXPECT_EQ(MyPlanDto::fromJson(JsonReader(planRecordsJson("{}"))).toJson().begin().key(), "planId");
  EXPECT_EQ(CreatePlanResultDto::fromJson(JsonReader(planRecordsJson(R"({"studyTotalDays":3})"))).toString(),
            QStringLiteral("CreatePlanResultDto(planId: 0, studyTotalDays: 3)"));
  EXPECT_EQ(lk::qHash(calendar.toEntity()), lk::qHash(TaskCalendarDto(calendar).toEntity()));
}

TEST(StudyPlanRecordsTest, IncompletePastDaysCountOnlyInTheCurrentWeekBeforeToday) {
  // Today is Wednesday 2025-03-05; the week starts on Monday 2025-03-03.
  const auto day = [](const char* date, const char* status, std::optional<qint64> total, std::optional<qint64> done) {
    return TaskCalendarDayEntity{QString::fromLatin1(date), total, done, QString::fromLatin1(status)};
  };
  struct Case {
    const char* name;
    TaskCalendarEntity calendar;
    bool expected;
  };
  const QString today = QStringLiteral("2025-03-05");
  const QString monday = QStringLiteral("2025-03-03");
  const Case cases[] = {
      {"a past day left undone", {today, monday, "2025-03-09", {day("2025-03-03", "incomplete", 3, 1)}}, true},
      {"today does not count", {today, monday, "", {day("2025-03-05", "incomplete", 3, 1)}}, false},
      {"a later day does not count", {today, monday, "", {day("2025-03-06", "incomplete", 3, 1)}}, false},
      {"all done despite the status", {today, monday, "", {day("2025-03-04", "incomplete", 3, 3)}}, false},
      {"no counts", {today, monday, "", {day("2025-03-04", "incomplete", std::nullopt, std::nullopt)}}, false},
      {"completed status", {today, monday, "", {day("2025-03-04", "completed", 3, 1)}}, false},
      {"last week's calendar", {today, "2025-02-24", "", {day("2025-02-25", "incomplete", 3, 1)}}, false},
      {"a day before the Monday", {today, monday, "", {day("2025-03-02", "incomplete", 3, 1)}}, false},
      {"unreadable today", {"soon", monday, "", {day("2025-03-04", "incomplete", 3, 1)}}, false},
      {"unreadable day", {today, monday, "", {day("4 March", "incomplete", 3, 1)}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.calendar.hasIncompletePastTasks(), c.expected) << c.name;
}

class StudyPlanDateTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    previousTz_ = qgetenv("TZ");
    qputenv("TZ", GetParam());
    tzset();
    Clock::setShared(&clock_);
  }
  void TearDown() override {
    Clock::setShared(nullptr);
    if (previousTz_.isNull()) qunsetenv("TZ");
    else qputenv("TZ", previousTz_);
    tzset();
  }
  ManualClock clock_;
  QByteArray previousTz_;
};

TEST_P(StudyPlanDateTest, ThePlanDayIsTheUtcPlus8DayInAnyMachineZone) {
  const struct {
    QDateTime now;
    const char* key;
  } cases[] = {
      {QDateTime(QDate(2025, 2, 28), QTime(16, 0, 0), Qt::UTC), "2025-03-01"},
      {QDateTime(QDate(2025, 2, 28), QTime(15, 59, 59), Qt::UTC), "2025-02-28"},
      {QDateTime(QDate(2024, 2, 28), QTime(16, 0, 0), Qt::UTC), "2024-02-29"},
      {QDateTime(QDate(2024, 12, 31), QTime(22, 30), Qt::UTC), "2025-01-01"},
      {QDateTime(QDate(2025, 1, 1), QTime(15, 30), Qt::UTC), "2025-01-01"},
  };
  for (const auto& c : cases) {
    clock_.setNow(c.now);
    EXPECT_EQ(StudyPlanTaskDate::dateKey(StudyPlanTaskDate::today()), QString::fromLatin1(c.key)) << c.key;
    EXPECT_EQ(StudyPlanTaskDate::dateKey(StudyPlanTaskDate::today(c.now.toLocalTime())), QString::fromLatin1(c.key))
        << "the same instant in local time";
  }
}

TEST_P(StudyPlanDateTest, DaysWeeksAndKeysRollOverMonthsAndYears) {
  EXPECT_EQ(StudyPlanTaskDate::weekStart(QDate(2025, 3, 2)), QDate(2025, 2, 24)) << "Sunday";
  EXPECT_EQ(StudyPlanTaskDate::weekStart(QDate(2025, 3, 3)), QDate(2025, 3, 3)) << "Monday";
  EXPECT_EQ(StudyPlanTaskDate::weekStart(QDate(2025, 1, 1)), QDate(2024, 12, 30));
  EXPECT_EQ(StudyPlanTaskDate::addDays(QDate(2024, 12, 31), 1), QDate(2025, 1, 1));
  EXPECT_EQ(StudyPlanTaskDate::addDays(QDate(2024, 3, 1), -1), QDate(2024, 2, 29));
  EXPECT_EQ(StudyPlanTaskDate::addDays(QDate(2025, 1, 31), 1), QDate(2025, 2, 1));
  EXPECT_EQ(StudyPlanTaskDate::dateKey(QDate(2025, 1, 5)), QStringLiteral("2025-01-05"));
  EXPECT_EQ(StudyPlanTaskDate::dateKey(QDate(987, 6, 7)), QStringLiteral("0987-06-07"));
  EXPECT_EQ(StudyPlanTaskDate::dateOnly(QDateTime(QDate(2025, 3, 1), QTime(23, 59))), QDate(2025, 3, 1));
  EXPECT_EQ(StudyPlanTaskDate::parseDate(QStringLiteral("2025-13-01")), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(MachineZones, StudyPlanDateTest,
                         ::testing::Values("UTC", "America/Los_Angeles", "Europe/Berlin", "Asia/Tokyo", "Pacific/Kiritimati"));

TEST(StudyPlanCompletedTaskSessionCacheTest, KeepsIdsOnceAndHandsOutCopies) {
  StudyPlanCompletedTaskSessionCache::clear();
  StudyPlanCompletedTaskSessionCache::addAll(std::vector<qint64>{});
  EXPECT_TRUE(StudyPlanCompletedTaskSessionCache::snapshot().isEmpty());
  StudyPlanCompletedTaskSessionCache::addAll(QSet<qint64>{7});
  const QList<qint64> before = StudyPlanCompletedTaskSessionCache::snapshot();
  StudyPlanCompletedTaskSessionCache::addAll(std::vector<qint64>{3, 7, 5});
  EXPECT_EQ(before, QList<qint64>{7}) << "a snapshot does not follow later additions";
  EXPECT_EQ(StudyPlanCompletedTaskSessionCache::snapshot(), (QList<qint64>{7, 3, 5}));
  EXPECT_TRUE(StudyPlanCompletedTaskSessionCache::contains(5));
  StudyPlanCompletedTaskSessionCache::clear();
  EXPECT_FALSE(StudyPlanCompletedTaskSessionCache::contains(7));
  EXPECT_TRUE(StudyPlanCompletedTaskSessionCache::snapshotSet().isEmpty());
}

}  // namespace
}  // namespace lk
