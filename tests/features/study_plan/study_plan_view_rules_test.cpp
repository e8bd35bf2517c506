// The rules behind the plan pages and the album pickers: the week strip's
// title, labels and swipe limits, a plan day's status, the card grid, the
// header percentage, the create form's labels, and what each picker purpose
// shows and lets the user choose.
#include "features/study_plan/presentation/models/album_selection_purpose.h"
#include "features/study_plan/presentation/pages/album_picker_states.h"
#include "features/study_plan/presentation/pages/create_plan_page_state.h"
#include "features/study_plan/presentation/pages/plan_detail_page_state.h"
#include "features/study_plan/presentation/pages/plan_detail_params.h"
#include "features/study_plan/presentation/widgets/plan_day_timeline_rules.h"
#include "features/study_plan/presentation/widgets/task_week_calendar_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lk {
namespace {

TEST(TaskWeekCalendarRulesTest, WeekTitleDropsWhatTheSundaySharesWithTheMonday) {
  struct Case {
    QDate monday;
    const char* title;
  } cases[] = {
      {QDate(2025, 3, 3), "2025年3月3日 — 9日"},
      {QDate(2025, 3, 31), "2025年3月31日 — 4月6日"},
      {QDate(2025, 12, 29), "2025年12月29日 — 2026年1月4日"},
  };
  for (const Case& c : cases) EXPECT_EQ(TaskWeekCalendarRules::weekTitle(c.monday), QString::fromUtf8(c.title));
}

TEST(TaskWeekCalendarRulesTest, DaysAreNamedAndDescribedByTheirStatus) {
  EXPECT_EQ(TaskWeekCalendarRules::weekdayLabel(QDate(2025, 3, 3)), QStringLiteral("周一"));
  EXPECT_EQ(TaskWeekCalendarRules::weekdayLabel(QDate(2025, 3, 9)), QStringLiteral("周日"));
  const QDate today(2025, 3, 5);
  struct Case {
    QDate date;
    std::optional<QString> calendar;
    const char* label;
  } cases[] = {
      {QDate(2025, 3, 3), QStringLiteral("completed"), "2025-03-03，全部完成"},
      {QDate(2025, 3, 4), QStringLiteral("incomplete"), "2025-03-04，有未完成任务"},
      {QDate(2025, 3, 5), QStringLiteral("no_task"), "2025-03-05，暂无任务"},
      // A future day is described as such whatever the calendar says.
      {QDate(2025, 3, 6), QStringLiteral("completed"), "2025-03-06，未来日期不可查询"},
      {QDate(2025, 3, 2), std::nullopt, "2025-03-02，完成情况待加载"},
      {QDate(2025, 3, 1), QStringLiteral("odd"), "2025-03-01，完成情况待加载"},
  };
  for (const Case& c : cases) {
    const QString status = TaskWeekCalendarRules::dayStatus(c.date, today, c.calendar);
    EXPECT_EQ(TaskWeekCalendarRules::accessibilityLabel(c.date, status), QString::fromUtf8(c.label));
  }
}

TEST(TaskWeekCalendarRulesTest, SwipesNeedFortyFourPixelsAndNeverPassTodaysWeek) {
  const QDate today(2025, 3, 5);
  const QDate current(2025, 3, 3);
  const QDate earlier(2025, 2, 24);
  EXPECT_FALSE(TaskWeekCalendarRules::swipeTarget(43, current, today));
  EXPECT_FALSE(TaskWeekCalendarRules::swipeTarget(-43.9, earlier, today));
  EXPECT_EQ(TaskWeekCalendarRules::swipeTarget(44, current, today), earlier);
  EXPECT_EQ(TaskWeekCalendarRules::swipeTarget(-44, earlier, today), current);
  EXPECT_FALSE(TaskWeekCalendarRules::swipeTarget(-200, current, today)) << "the next week is not open yet";
  EXPECT_FALSE(TaskWeekCalendarRules::canGoForward(current, today));
  EXPECT_TRUE(TaskWeekCalendarRules::canGoForward(earlier, today));
}

TEST(PlanDayTimelineRulesTest, StatusFollowsTheFirstRuleThatHolds) {
  auto day = [](qint64 total, qint64 done) {
    StudyPlanDay d;
    d.taskCount = total;
    d.completedCount = done;
    return d;
  };
  const StudyPlanDay none = day(0, 0), open = day(3, 1), done = day(3, 3);
  struct Case {
    const StudyPlanDay* day;
    qint64 dayNum;
    std::optional<qint64> current;
    DayStatus status;
  } cases[] = {
      {nullptr, 1, 5, DayStatus::notStarted},
      {&none, 2, 5, DayStatus::notStarted},  // a past day without tasks
      {&done, 5, 5, DayStatus::completed},   // the current day, all done
      {&open, 5, 5, DayStatus::inProgress},
      {&open, 2, std::nullopt, DayStatus::notStarted},
      {&open, 2, 5, DayStatus::overdue},
      {&open, 8, 5, DayStatus::notStarted},
      {&done, 8, 5, DayStatus::completed},  // a future day already done
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlanDayTimelineRules::status(c.day, c.dayNum, c.current), c.status) << c.dayNum;
  EXPECT_EQ(PlanDayTimelineRules::style(DayStatus::overdue).text, QStringLiteral("待补学"));
  EXPECT_EQ(PlanDayTimelineRules::style(DayStatus::completed).textColor, QColor(0xFF00D166));
  EXPECT_EQ(PlanDayTimelineRules::style(DayStatus::notStarted).dot, QColor(0xFFD1D5DB));
}

TEST(PlanDayTimelineRulesTest, GridColumnsAndHeaderPercentage) {
  const std::pair<double, int> widths[] = {{599, 2}, {600, 3}, {768, 4}, {1100, 5}, {1399, 5}, {1400, 6}};
  for (const auto& [width, columns] : widths) EXPECT_EQ(PlanDayTimelineRules::gridColumns(width), columns) << width;
  EXPECT_DOUBLE_EQ(PlanDayTimelineRules::cardWidth(312), 150);
  EXPECT_EQ(PlanDetailPageState::progressPercent(0.999), 99);
  EXPECT_EQ(PlanDetailPageState::progressPercent(1), 100);
  EXPECT_EQ(PlanDetailPageState::progressPercent(std::nan("")), 0);
}

TEST(PlanDetailParamsTest, AcceptsPlainIntegersAndTheParameterPair) {
  EXPECT_EQ(PlanDetailParams::fromExtra(QVariant(int(12)))->planId, 12);
  EXPECT_EQ(PlanDetailParams::fromExtra(QVariant(qint64(3000000000)))->planId, 3000000000);
  EXPECT_FALSE(PlanDetailParams::fromExtra(QVariant(int(12)))->onJoined);
  qint64 joined = 0;
  const auto pair = PlanDetailParams::fromExtra(QVariant::fromValue(PlanDetailParams{7, [&](qint64 id) { joined = id; }}));
  ASSERT_TRUE(pair && pair->onJoined);
  pair->onJoined(301);
  EXPECT_EQ(joined, 301);
  EXPECT_FALSE(PlanDetailParams::fromExtra(QVariant(QStringLiteral("12"))));
  EXPECT_FALSE(PlanDetailParams::fromExtra(QVariant()));
}

TEST(CreatePlanPageStateTest, LabelsOfTypesReviewsAndArrangeModes) {
  EXPECT_EQ(CreatePlanPageState::albumTypeLabel(QStringLiteral("song_album")), QStringLiteral("儿歌专辑"));
  EXPECT_EQ(CreatePlanPageState::albumTypeLabel(QStringLiteral("picture_book")), QStringLiteral("picture_book"));
  EXPECT_EQ(CreatePlanPageState::reviewHintFor(QStringLiteral("none")), QString());
  EXPECT_EQ(CreatePlanPageState::reviewHintFor(QStringLiteral("f")), QStringLiteral("第2、3、5、8、16、31天复习"));
  EXPECT_EQ(CreatePlanPageState::arrangeDescriptionFor(QStringLiteral("sequential")), QStringLiteral("所有绘本按选择顺序排列"));
  EXPECT_EQ(CreatePlanPageState::arrangeDescriptionFor(QStringLiteral("other")), QString());
}

TEST(AlbumSelectionRulesTest, StudyPlansTakeEverythingListeningOnlyAlbums) {
  using P = AlbumSelectionPurpose;
  struct Case {
    const char* type;
    qint64 id;
    bool listeningShows;
    bool listeningPicks;
  } cases[] = {
      {"picture_book_album", 5, true, true}, {"song_album", 5, true, true},   {"video_album", 5, true, true},
      {"picture_book_group", 5, true, false}, {"picture_book", 5, false, false}, {"song_album", 0, true, false},
  };
  for (const Case& c : cases) {
    const QString type = QString::fromLatin1(c.type);
    EXPECT_TRUE(AlbumSelectionRules::allowsResourceType(P::studyPlan, type));
    EXPECT_TRUE(AlbumSelectionRules::canSelectAlbum(P::studyPlan, c.id, type));
    EXPECT_EQ(AlbumSelectionRules::allowsResourceType(P::audioListening, type), c.listeningShows) << c.type;
    EXPECT_EQ(AlbumSelectionRules::canSelectAlbum(P::audioListening, c.id, type), c.listeningPicks) << c.type << c.id;
  }
  for (const char* code : {"resource", "file_album", "download_resource", "download_resource_album"}) {
    EXPECT_FALSE(AlbumSelectionRules::allowsCategory(P::audioListening, QString::fromLatin1(code)));
    EXPECT_TRUE(AlbumSelectionRules::allowsCategory(P::studyPlan, QString::fromLatin1(code)));
  }
  EXPECT_TRUE(AlbumSelectionRules::allowsCategory(P::audioListening, QStringLiteral("song")));
  EXPECT_EQ(AlbumSelectionRules::purposeOf(QVariant::fromValue(P::audioListening)), P::audioListening);
  EXPECT_EQ(AlbumSelectionRules::purposeOf(QVariant(1)), P::studyPlan);
}

TEST(AlbumSelectionRulesTest, CategoryPickerListsConfiguredCategoriesThePurposeAllows) {
  const std::vector<nlohmann::ordered_json> entries = {
      {{"labelClass", "file_album"}, {"labelName", "资料"}},
      {{"labelClass", "song"}, {"labelName", "儿歌"}},
      {{"labelClass", "video"}},
      {{"labelClass", 3}, {"labelName", "x"}},
      {{"labelClass", "picture_book"}, {"labelName", "绘本"}, {"iconUrl", "http://x/i.png"}},
  };
  auto ids = [](const QVariantList& list) {
    QStringList out;
    for (const QVariant& v : list) out << v.toMap().value(QStringLiteral("id")).toString();
    return out;
  };
  EXPECT_EQ(ids(AlbumSelectPageState::categoriesFrom(entries, AlbumSelectionPurpose::studyPlan)),
            (QStringList{"file_album", "song", "picture_book"}));
  EXPECT_EQ(ids(AlbumSelectPageState::categoriesFrom(entries, AlbumSelectionPurpose::audioListening)),
            (QStringList{"song", "picture_book"}));
}

TEST(AlbumSelectionRulesTest, SearchResultsAreNarrowedForListening) {
  SelectableAlbumSearchState state;
  state.hasSearched = true;
  state.keyword = QStringLiteral("abc");
  state.resourceTypes = {{QStringLiteral("picture_book"), QStringLiteral("绘本")},
                         {QStringLiteral("song_album"), QStringLiteral("儿歌")}};
  state.selectedResourceType = QStringLiteral("picture_book");
  Book single;
  single.id = 1;
  single.resourceType = QStringLiteral("picture_book");
  Book album;
  album.id = 2;
  album.resourceType = QStringLiteral("song_album");
  state.itemsMap[QStringLiteral("picture_book")] = PaginatedSearchResult{1, 1, 20, false, {single}};
  state.itemsMap[QStringLiteral("song_album")] = PaginatedSearchResult{3, 1, 20, true, {album, single}};

  EXPECT_EQ(SelectableAlbumSearchPageState::applySelectionRules(state, AlbumSelectionPurpose::studyPlan), state);
  const SelectableAlbumSearchState shown =
      SelectableAlbumSearchPageState::applySelectionRules(state, AlbumSelectionPurpose::audioListening);
  ASSERT_EQ(shown.resourceTypes.size(), 1u);
  EXPECT_EQ(shown.selectedResourceType, QStringLiteral("song_album"));
  EXPECT_FALSE(shown.itemsMap.contains(QStringLiteral("picture_book")));
  const PaginatedSearchResult& songs = shown.itemsMap.at(QStringLiteral("song_album"));
  ASSERT_EQ(songs.items.size(), 1u);
  EXPECT_EQ(songs.items.front().id, 2);
  EXPECT_EQ(songs.total, 3);
  EXPECT_TRUE(songs.hasMore);
}

}  // namespace
}  // namespace lk
