// The reader's loaded state: the copy with its clear flags and the values
// the page derives from it.
#include "features/reading/presentation/blocs/reading_state.h"

#include <gtest/gtest.h>

// g++ 12 at -O1 takes the optional<QString> assigned into a fresh state for
// uninitialised (a known false positive of its optional handling).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace lk {
namespace {

BookDetail threePageBookWithAreas() {
  BookDetail book;
  book.book.id = 5;
  for (int i = 0; i < 3; ++i) {
    PageInfo page;
    page.id = 500 + i;
    page.index = i + 1;
    book.pages.push_back(page);
  }
  PointerArea first;
  first.pageIndex = 1;
  first.items.resize(2);
  first.items[0].index = 7;
  first.items[1].index = 9;
  PointerArea empty;
  empty.pageIndex = 2;
  book.pointerAreas = {first, empty};
  return book;
}

ReadingAssessmentEntry entryScoring(double score) {
  SpeechAssessmentResult result;
  result.totalScore = score;
  return ReadingAssessmentEntry{QStringLiteral("/r.wav"), result};
}

TEST(ReadingLoadedStateTest, CopyKeepsWhatIsNotGivenAndClearFlagsWin) {
  ReadingLoadedState s;
  s.errorMessage = QStringLiteral("old");
  s.feedbackSessionId = 3;
  s.subtitleFontSize = 20;
  s.activePointerItemIndex = 4;

  const ReadingLoadedState kept = s.copyWith({.currentPageIndex = 2});
  EXPECT_EQ(kept.currentPageIndex, 2);
  EXPECT_EQ(kept.errorMessage, QStringLiteral("old"));
  EXPECT_EQ(kept.feedbackSessionId, 3);       // none given: no way back to none
  EXPECT_EQ(kept.subtitleFontSize, 20.0);

  const ReadingLoadedState cleared =
      s.copyWith({.activePointerItemIndex = 8, .errorMessage = QStringLiteral("new"),
                  .clearActivePointerItemIndex = true, .clearErrorMessage = true});
  EXPECT_FALSE(cleared.errorMessage);
  EXPECT_FALSE(cleared.activePointerItemIndex);

  // hasVideo and planTaskContext always come along.
  s.hasVideo = true;
  s.planTaskContext = PlanTaskContext({PlanTaskItem{}}, 0);
  const ReadingLoadedState carried = s.copyWith({});
  EXPECT_TRUE(carried.hasVideo);
  EXPECT_EQ(carried.planTaskContext, s.planTaskContext);
  EXPECT_EQ(carried, s);
  EXPECT_NE(s.copyWith({.elapsedSeconds = 1}), s);  // every tick is a new state
}

TEST(ReadingLoadedStateTest, CurrentPageAndAssessmentFollowTheModeAndTheActiveArea) {
  ReadingLoadedState s;
  s.bookDetail = threePageBookWithAreas();
  s.pageAssessments = {{501, entryScoring(60)}};
  s.pointerAssessments = {{QStringLiteral("1_7"), entryScoring(70)}, {QStringLiteral("1_9"), entryScoring(90)}};

  s.currentPageIndex = 1;
  ASSERT_TRUE(s.currentPage());
  EXPECT_EQ(s.currentPage()->id, 501);
  EXPECT_EQ(s.currentAssessment()->result.totalScore, 60);

  s.currentPageIndex = 3;  // outside the book
  EXPECT_FALSE(s.currentPage());
  EXPECT_TRUE(s.currentChapters().empty());
  EXPECT_FALSE(s.currentAssessment());

  s.readingMode = ReadingMode::pointerRead;
  s.currentPageIndex = 1;
  EXPECT_EQ(s.currentAssessment()->result.totalScore, 70);  // no active area: the first one
  s.activePointerItemIndex = 9;
  EXPECT_EQ(s.currentAssessment()->result.totalScore, 90);
  s.activePointerItemIndex = 42;  // not an area of this page
  EXPECT_EQ(s.currentAssessment()->result.totalScore, 70);
  s.currentPageIndex = 2;  // an area without items
  EXPECT_FALSE(s.currentAssessment());
  s.currentPageIndex = 0;  // no area at all
  EXPECT_FALSE(s.currentAssessment());
  EXPECT_TRUE(s.hasPointerData());
}

TEST(ReadingLoadedStateTest, NeighbourBooksComeFromThePlanWhenThereIsOne) {
  ReadingLoadedState s;
  s.bookDetail.book.preBookId = 4;
  s.bookDetail.book.nextBookId = 6;
  EXPECT_TRUE(s.hasPreBook());
  EXPECT_TRUE(s.hasNextBook());
  s.bookDetail.book.nextBookId = 0;
  EXPECT_FALSE(s.hasNextBook());

  s.planTaskContext = PlanTaskContext({PlanTaskItem{}, PlanTaskItem{}}, 0);
  EXPECT_FALSE(s.hasPreBook());  // the first task, whatever the book says
  EXPECT_TRUE(s.hasNextBook());
  s.planTaskContext = s.planTaskContext->copyWithIndex(1);
  EXPECT_TRUE(s.hasPreBook());
  EXPECT_FALSE(s.hasNextBook());
}

TEST(ReadingLoadedStateTest, AllPagesPlayedLeavesOutTheLastPage) {
  ReadingLoadedState s;
  EXPECT_TRUE(s.allPagesPlayed());  // no pages
  s.bookDetail = threePageBookWithAreas();
  s.playedPageIndices = {0};
  EXPECT_FALSE(s.allPagesPlayed());
  s.playedPageIndices = {0, 1};
  EXPECT_TRUE(s.allPagesPlayed());
}

TEST(ReadingLoadedStateTest, LaterAreaOfTheSamePageWins) {
  ReadingLoadedState s;
  s.bookDetail = threePageBookWithAreas();
  PointerArea again;
  again.pageIndex = 1;
  again.items.resize(1);
  again.items[0].index = 11;
  s.bookDetail.pointerAreas.push_back(again);
  EXPECT_EQ(s.pointerAreaMap().at(1).items.front().index, 11);
  EXPECT_EQ(s.pointerAreaOf(1)->items.size(), 1u);
}

}  // namespace
}  // namespace lk
