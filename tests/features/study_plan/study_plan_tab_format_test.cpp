// The study-plan tab's view rules: the featured button and badge tables,
// durations, tag colours, grid columns, detail ids and the guide bubble.
#include "features/study_plan/presentation/widgets/study_plan_tab_format.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

namespace fmt = studyPlanTabFormat;

MyPlan tabFormatPlan(const char* status, qint64 day, qint64 total, qint64 todayTasks, qint64 todayDone, qint64 streak = 0) {
  MyPlan plan;
  plan.status = QString::fromLatin1(status);
  plan.currentDay = day;
  plan.totalDays = total;
  plan.todayTaskCount = todayTasks;
  plan.todayCompletedCount = todayDone;
  plan.consecutiveDays = streak;
  return plan;
}

TEST(StudyPlanTabFormatTest, FeaturedButtonByJoinedAndStatus) {
  const struct {
    bool joined;
    const char* status;
    const char* text;
    bool joins;
    bool brandBackground;
  } cases[] = {
      {true, "ended", "已加入", false, false},     {false, "ended", "已结束", true, false},
      {false, "upcoming", "Preview", true, false}, {false, "active", "Join Now", true, true},
      {false, nullptr, "Join Now", true, true},
  };
  for (const auto& c : cases) {
    const auto button =
        fmt::featuredButton(c.joined, c.status ? std::optional<QString>(QString::fromLatin1(c.status)) : std::nullopt);
    EXPECT_EQ(button.text, QString::fromUtf8(c.text));
    EXPECT_EQ(button.joins, c.joins) << c.text;
    EXPECT_EQ(!button.background.has_value(), c.brandBackground) << c.text;
  }
  EXPECT_EQ(fmt::featuredButton(false, QStringLiteral("upcoming")).textColor, QColor(0xFF333333));
}

TEST(StudyPlanTabFormatTest, DurationsTagColoursColumnsAndDetailIds) {
  EXPECT_EQ(fmt::durationText(6), QStringLiteral("6 days"));
  EXPECT_EQ(fmt::durationText(7), QStringLiteral("1 weeks"));
  EXPECT_EQ(fmt::durationText(8), QStringLiteral("2 weeks"));
  EXPECT_EQ(fmt::durationText(15), QStringLiteral("3 weeks"));

  EXPECT_EQ(fmt::tagColor(QStringLiteral("#FF7A45")), QColor(0xFFFF7A45));
  EXPECT_EQ(fmt::tagColor(QStringLiteral("13EC83")), QColor(0xFF13EC83));
  EXPECT_EQ(fmt::tagColor(QStringLiteral("#zz")), std::nullopt);
  EXPECT_EQ(fmt::tagColor(QString()), std::nullopt);

  EXPECT_EQ(fmt::planColumnCount(767), 1);
  EXPECT_EQ(fmt::planColumnCount(768), 2);
  EXPECT_EQ(fmt::planColumnCount(1099), 2);
  EXPECT_EQ(fmt::planColumnCount(1100), 3);

  PublicPlan plan;
  plan.planId = 12;
  EXPECT_EQ(fmt::detailId(plan), 12);
  plan.joined = true;
  EXPECT_EQ(fmt::detailId(plan), 12) << "joined without its own copy's id";
  plan.accountPlanId = 812;
  EXPECT_EQ(fmt::detailId(plan), 812);
}

TEST(StudyPlanTabFormatTest, BadgeTablesOfBothViews) {
  const struct {
    MyPlan plan;
    const char* active;
    const char* mine;
  } cases[] = {
      {tabFormatPlan("initializing", 1, 21, 2, 0), "初始化中", "初始化中"},
      {tabFormatPlan("completed", 21, 21, 2, 2), "今日已完成", "已完成"},
      {tabFormatPlan("completed", 30, 21, 2, 0), "第 30 天", "已完成"},
      {tabFormatPlan("active", 22, 21, 2, 2), "已逾期", "已逾期"},
      {tabFormatPlan("active", 3, 21, 2, 1), "第 3 天", "待学习"},
      {tabFormatPlan("active", 3, 21, 0, 0), "第 3 天", "待学习"},
      {tabFormatPlan("active", 3, 21, 2, 2), "今日已完成", "今日已完成"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fmt::activePlanBadge(c.plan).text, QString::fromUtf8(c.active)) << c.mine;
    EXPECT_EQ(fmt::myPlanBadge(c.plan).text, QString::fromUtf8(c.mine)) << c.active;
  }
  EXPECT_EQ(fmt::myPlanBadge(tabFormatPlan("completed", 1, 21, 0, 0)).color, QColor(0xFF3480FF));
  EXPECT_EQ(fmt::myPlanSubtitle(tabFormatPlan("active", 3, 21, 1, 0)), QStringLiteral("第 3 天 / 共 21 天"));
  EXPECT_EQ(fmt::myPlanSubtitle(tabFormatPlan("active", 3, 21, 1, 0, 5)), QStringLiteral("已连续坚持 5 天"));
  EXPECT_EQ(fmt::activePlanSubtitle(tabFormatPlan("active", 3, 21, 3, 1)), QStringLiteral("今日还剩 2 个任务"));
  EXPECT_EQ(fmt::activePlanSubtitle(tabFormatPlan("active", 3, 21, 0, 0)), QStringLiteral("今日任务已完成"));
}

TEST(StudyPlanTabFormatTest, GuideBubbleWidthAndPlacement) {
  const QRectF target(100, 200, 80, 30);
  EXPECT_EQ(fmt::guideBubble({360, 800}, target, std::nullopt).width, 328);
  EXPECT_EQ(fmt::guideBubble({1280, 720}, target, std::nullopt).width, 344);
  EXPECT_FALSE(fmt::guideBubble({64, 800}, target, std::nullopt).shown) << "no room for a bubble";

  // Room below the card: below it, arrow up at the target's centre.
  const auto below = fmt::guideBubble({1280, 720}, target, QRectF(16, 150, 600, 144));
  EXPECT_TRUE(below.shown && below.below);
  EXPECT_EQ(below.top, 150 + 144 + 8);
  EXPECT_EQ(below.left, 16) << "clamped to the margin";
  EXPECT_EQ(below.arrowX, 140 - 16 - 16);

  // A target near the bottom whose card leaves under 140 on both sides:
  // anchored on the target, above it.
  const QRectF low(600, 640, 80, 30);
  const auto above = fmt::guideBubble({1280, 720}, low, QRectF(16, 100, 900, 540));
  ASSERT_TRUE(above.shown);
  EXPECT_FALSE(above.below);
  EXPECT_EQ(above.bottom, 720 - 640 + 8);
  EXPECT_EQ(above.maxHeight, 640 - 24);
}

}  // namespace
}  // namespace lk
