// A page view's narration pieces over real libmpv (null output): the
// settings hold as the narration gate, the stop when another page becomes
// current, and the zoom threshold.
#include "features/reading/presentation/widgets/reading_page_item_state.h"

#include "features/reading/presentation/blocs/page_bloc.h"
#include "tests/support/fake_service/fake_service.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

class ReadingPageItemStateTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fake.start()); }

  std::unique_ptr<ReadingPageItemState> makeItem(int pageIndex) {
    PageInfo page;
    page.audioUrl = fake.url(QStringLiteral("/sample/books/1001/book.wav"));
    ChapterDetail chapter;
    chapter.startTime = 0;
    chapter.endTime = 2.755;
    page.chapterDetails = {chapter};
    return std::make_unique<ReadingPageItemState>(page, pageIndex, false, 1.0, std::nullopt, nullptr);
  }
  template <typename S>
  static bool reaches(const ReadingPageItemState& item, int ms = 10000) {
    return QTest::qWaitFor([&item] { return std::holds_alternative<S>(item.pageBloc()->state()); }, ms);
  }

  test::FakeService fake;
};

TEST_F(ReadingPageItemStateTest, NarrationStartedUnderTheSettingsHoldWaitsAndResumesWhenStillCurrent) {
  auto item = makeItem(3);
  item->holdAutoPlaybackForSettings();
  item->pageBloc()->add(PageStartPlaybackEvent{1.0});
  ASSERT_TRUE(reaches<PagePausedState>(*item));
  EXPECT_TRUE(item->isNarrationDeferred());
  EXPECT_FALSE(item->pageBloc()->isAudioPlaying());

  item->releaseAutoPlaybackFromSettings([] { return true; });
  ASSERT_TRUE(reaches<PagePlayingState>(*item));
  ASSERT_TRUE(QTest::qWaitFor([&item] { return item->pageBloc()->isAudioPlaying(); }, 5000));

  // Opening the sheet again pauses; closing it on another page stops.
  item->holdAutoPlaybackForSettings();
  ASSERT_TRUE(reaches<PagePausedState>(*item));
  item->releaseAutoPlaybackFromSettings([] { return false; });
  ASSERT_TRUE(reaches<PageStoppedState>(*item));
  EXPECT_FALSE(item->isNarrationDeferred());
}

TEST_F(ReadingPageItemStateTest, AnotherCurrentPageStopsThisPageOnly) {
  auto item = makeItem(3);
  item->pageBloc()->add(PageStartPlaybackEvent{1.0});
  ASSERT_TRUE(reaches<PagePlayingState>(*item));
  item->onReaderPageChanged(3);
  QTest::qWait(100);
  EXPECT_TRUE(std::holds_alternative<PagePlayingState>(item->pageBloc()->state()));
  item->onReaderPageChanged(4);
  ASSERT_TRUE(reaches<PageStoppedState>(*item));
}

TEST_F(ReadingPageItemStateTest, ZoomCountsAboveOnePercent) {
  auto item = makeItem(0);
  QSignalSpy spy(item.get(), &ReadingPageItemState::zoomChanged);
  item->setTransformScale(1.005);
  item->setTransformScale(1.02);
  item->setTransformScale(1.5);
  item->setTransformScale(1.0);
  ASSERT_EQ(spy.size(), 3);
  EXPECT_FALSE(spy[0][0].toBool());
  EXPECT_TRUE(spy[1][0].toBool());
  EXPECT_FALSE(spy[2][0].toBool());
}

}  // namespace
}  // namespace lk
