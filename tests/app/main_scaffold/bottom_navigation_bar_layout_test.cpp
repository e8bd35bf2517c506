// The tab bar's items per layout and the docked bar's height with large text.
#include "app/main_scaffold/bottom_navigation_bar_layout.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

QStringList labels(BookshelfLayout layout) {
  QStringList result;
  for (const auto& item : BottomNavigationBarLayout::items(layout)) result << item.label;
  return result;
}

TEST(BottomNavigationBarLayoutTest, ClassicAddsTheOwnShelfInFrontAndCallsTheBookshelfResources) {
  EXPECT_EQ(labels(BookshelfLayout::modern), (QStringList{"书架", "计划", "背单词", "学习圈", "我的"}));
  EXPECT_EQ(labels(BookshelfLayout::classic), (QStringList{"书架", "资源", "计划", "背单词", "学习圈", "我的"}));
  const auto classic = BottomNavigationBarLayout::items(BookshelfLayout::classic);
  EXPECT_EQ(classic[0].tab, TabType::myBookshelf);
  EXPECT_EQ(classic[1].tab, TabType::bookshelf);
  EXPECT_EQ(classic[1].selectedIcon, "grid_view");
  EXPECT_EQ(classic[5].icon, "person_outline");
  EXPECT_EQ(classic[5].selectedIcon, "person");
}

TEST(BottomNavigationBarLayoutTest, TheDockedBarGrowsOnlyWithLargeTextOnANarrowWindow) {
  EXPECT_EQ(BottomNavigationBarLayout::mobileContentHeight(375, 5, 1.0), 70);
  EXPECT_EQ(BottomNavigationBarLayout::mobileContentHeight(320, 6, 1.0), 70);
  const qreal wideLarge = BottomNavigationBarLayout::mobileContentHeight(700, 5, 1.3);
  const qreal narrowLarge = BottomNavigationBarLayout::mobileContentHeight(320, 6, 2.0);
  EXPECT_GT(wideLarge, 70) << "the scaled label line is taller";
  EXPECT_GT(narrowLarge, wideLarge) << "\"学习圈\" wraps in a narrow slot";
  EXPECT_EQ(BottomNavigationBarLayout::mobileLabelMaxLines(1.0), 2);
  EXPECT_EQ(BottomNavigationBarLayout::mobileLabelMaxLines(1.5), 6);
  EXPECT_TRUE(BottomNavigationBarLayout::mobileItemsShareWidth("modern", 1.0));
  EXPECT_FALSE(BottomNavigationBarLayout::mobileItemsShareWidth("classic", 1.0));
  EXPECT_TRUE(BottomNavigationBarLayout::mobileItemsShareWidth("classic", 1.2));
  EXPECT_FALSE(BottomNavigationBarLayout::isFloating(767));
  EXPECT_TRUE(BottomNavigationBarLayout::isFloating(768));
}

}  // namespace
}  // namespace lk
