// The picture library's layout maths against the worked numbers, the
// scrolling text's timing, and the study-plan cards' rules.
#include <gtest/gtest.h>

#include "features/bookshelf/presentation/widgets/picture_library_layout.h"
#include "shared/widgets/plan_card_style.h"

namespace lk {
namespace {

TEST(PictureLibraryLayoutTest, ColumnsFollowTheGridAreaInBothLayouts) {
  struct Case {
    double window;
    double area;
    int columns;
  };
  const Case cases[] = {{375, 239, 1},   {375, 240, 2},   {700, 600, 2},  {1280, 599, 2},
                        {1280, 600, 3},  {1280, 767, 3},  {1280, 768, 4}, {1280, 1099, 4},
                        {1600, 1100, 5}, {1600, 1399, 5}, {1600, 1400, 6}};
  for (const Case& c : cases)
    EXPECT_EQ(PictureLibraryLayout::columns(c.window, c.area), c.columns) << c.window << " " << c.area;
}

TEST(PictureLibraryLayoutTest, CardHeightMatchesTheWorkedExamples) {
  EXPECT_NEAR(PictureLibraryLayout::cardWidth(2, 375), 169.5, 1e-9);
  EXPECT_NEAR(PictureLibraryLayout::cardHeight(2, 375, 1.0), 189.25, 1e-9);
  EXPECT_NEAR(PictureLibraryLayout::cardWidth(3, 700), 217.333, 1e-3);
  EXPECT_NEAR(PictureLibraryLayout::cardHeight(3, 700, 1.0), 229.11, 1e-2);
  EXPECT_NEAR(PictureLibraryLayout::cardHeight(3, 700, 1.2), 235.35, 1e-2);
  // A text scale below 1 never shrinks the title room.
  EXPECT_NEAR(PictureLibraryLayout::cardHeight(2, 375, 0.8), 189.25, 1e-9);
}

TEST(PictureLibraryLayoutTest, DirectoryWidthAndEntryHeight) {
  EXPECT_EQ(PictureLibraryLayout::directoryWidth(768, 300), 184);
  EXPECT_EQ(PictureLibraryLayout::directoryWidth(767, 381), 132);
  EXPECT_EQ(PictureLibraryLayout::directoryWidth(375, 380), 120);
  EXPECT_EQ(PictureLibraryLayout::directoryItemHeight(14, 1, 1.3), 36);
  EXPECT_NEAR(PictureLibraryLayout::directoryItemHeight(14, 2, 1.3), 48.4, 1e-9);
}

TEST(PictureLibraryLayoutTest, ScrollingStartsAboveOnePixelWithCyclesOfAtLeastSixSeconds) {
  EXPECT_FALSE(PictureLibraryLayout::scrolls(1, 100));
  EXPECT_TRUE(PictureLibraryLayout::scrolls(2, 100));
  EXPECT_FALSE(PictureLibraryLayout::scrolls(2, 100, false));  // animations disabled
  EXPECT_FALSE(PictureLibraryLayout::scrolls(50, 0));
  EXPECT_EQ(PictureLibraryLayout::cycleMs(2), 6000);
  EXPECT_EQ(PictureLibraryLayout::cycleMs(48), 6000);
  EXPECT_EQ(PictureLibraryLayout::cycleMs(60), 7000);
  EXPECT_EQ(PictureLibraryLayout::cycleMs(61), 7083);
}

TEST(PictureLibraryLayoutTest, ScrollProgressRestsMovesAndReturns) {
  EXPECT_EQ(PictureLibraryLayout::scrollProgress(0), 0);
  EXPECT_EQ(PictureLibraryLayout::scrollProgress(0.119), 0);
  EXPECT_NEAR(PictureLibraryLayout::scrollProgress(0.285), 0.5, 1e-6);  // the middle of the way out
  EXPECT_EQ(PictureLibraryLayout::scrollProgress(0.5), 1);
  EXPECT_NEAR(PictureLibraryLayout::scrollProgress(0.735), 0.5, 1e-6);
  EXPECT_NEAR(PictureLibraryLayout::scrollProgress(0.9), 0, 1e-9);
  EXPECT_EQ(PictureLibraryLayout::scrollProgress(0.95), 0);
  // The standard ease-in-out: slow at both ends.
  EXPECT_LT(PictureLibraryLayout::easeInOut(0.1), 0.1);
  EXPECT_GT(PictureLibraryLayout::easeInOut(0.9), 0.9);
  EXPECT_NEAR(PictureLibraryLayout::easeInOut(0.25), 0.1291, 1e-3);
}

TEST(PlanCardStyleTest, TaskCoversTagsAndProgress) {
  EXPECT_FALSE(PlanCardStyle::taskCoverUsable(QStringLiteral("cover.png")));
  EXPECT_FALSE(PlanCardStyle::taskCoverUsable(QStringLiteral("https://cdn.example.com")));
  EXPECT_FALSE(PlanCardStyle::taskCoverUsable(QString()));
  EXPECT_TRUE(PlanCardStyle::taskCoverUsable(QStringLiteral("https://cdn.example.com/c/1.png")));
  EXPECT_EQ(PlanCardStyle::taskTag(QStringLiteral("song")).value(QStringLiteral("label")).toString(),
            QStringLiteral("儿歌"));
  EXPECT_EQ(PlanCardStyle::taskTag(QStringLiteral("video")).value(QStringLiteral("label")).toString(),
            QStringLiteral("视频"));
  EXPECT_EQ(PlanCardStyle::taskTag(QStringLiteral("picture_book")).value(QStringLiteral("label")).toString(),
            QStringLiteral("绘本"));
  EXPECT_TRUE(PlanCardStyle::taskTag(QStringLiteral("audio")).value(QStringLiteral("label")).toString().isEmpty());
  EXPECT_EQ(PlanCardStyle::taskPlaceholderIcon(QStringLiteral("audio")), QStringLiteral("library_books"));
  EXPECT_EQ(PlanCardStyle::progressFill(1.4), 1);
  EXPECT_EQ(PlanCardStyle::progressFill(-0.2), 0);
  EXPECT_EQ(PlanCardStyle::progressFill(0.3), 0.3);
}

}  // namespace
}  // namespace lk
