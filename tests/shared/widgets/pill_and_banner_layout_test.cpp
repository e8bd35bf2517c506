// Size maths of the pill list and the anchored pill panel, and the banner
// carousel's timing on a manual clock.
#include "platform/time/clock.h"
#include "shared/widgets/anchored_pill_panel_layout.h"
#include "shared/widgets/banner_carousel_controller.h"
#include "shared/widgets/pill_list_layout.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace lk {
namespace {

TEST(PillListLayoutTest, EstimatedWidthsAndWhetherTheyFit) {
  struct Case {
    QString label;
    bool leading;
    qreal width;
  };
  const std::vector<Case> cases = {
      {QStringLiteral("绘本"), false, 2 * 13 + 24 + 4},
      {QStringLiteral("abc"), false, 3 * 7 + 24 + 4},
      {QStringLiteral("abc"), true, 3 * 7 + 24 + 4 + 26},
      {QStringLiteral("A绘"), false, 7 + 13 + 24 + 4},
      {QString(), false, 28},
  };
  for (const Case& c : cases) EXPECT_EQ(PillListLayout::estimateWidth(c.label, c.leading), c.width) << c.label.toStdString();

  const QVariantList two{54.0, 49.0};
  EXPECT_EQ(PillListLayout::totalWidth(two), 54 + 49 + 8);
  EXPECT_TRUE(PillListLayout::fits(two, 111)) << "a total equal to the width still fits";
  EXPECT_FALSE(PillListLayout::fits(two, 110.5));
  EXPECT_EQ(PillListLayout::totalWidth({}), 0);

  // Measured: the label's own width plus padding, leading view and the unselected border.
  const qreal text = PillListLayout::labelWidth(QStringLiteral("英语教材"), false);
  EXPECT_GT(text, 0);
  EXPECT_EQ(PillListLayout::measuredWidth(QStringLiteral("英语教材"), true, false), text + 24 + 26 + 2);
  EXPECT_EQ(PillListLayout::measuredWidth(QStringLiteral("英语教材"), false, true),
            PillListLayout::labelWidth(QStringLiteral("英语教材"), true) + 24);
}

TEST(PillListLayoutTest, AvailableWidthAndExpectedHeight) {
  EXPECT_EQ(PillListLayout::availableWidth(false, 300, 1280, 32), 1248) << "without anchoring: the screen";
  EXPECT_EQ(PillListLayout::availableWidth(true, 300, 1280, 32), 268) << "anchored: the parent's width";
  EXPECT_EQ(PillListLayout::availableWidth(true, 0, 375, 32), 343) << "no width offered: the screen";
  EXPECT_EQ(PillListLayout::calculateExpectedHeight(0, 375), 0);
  EXPECT_EQ(PillListLayout::calculateExpectedHeight(1, 375), 48);
  EXPECT_EQ(PillListLayout::calculateExpectedHeight(40, 100), 48);
  EXPECT_EQ(PillListLayout::calculateExpectedHeight(40, 5000), 48);
}

TEST(AnchoredPillPanelLayoutTest, MaximumHeightAndReveal) {
  // Half the screen at most, not 800 - 100 - 8.
  EXPECT_EQ(AnchoredPillPanelLayout::maximumHeight(100, 800, 0, 0, -1, 0), 400);
  EXPECT_EQ(AnchoredPillPanelLayout::maximumHeight(500, 800, 0, 0, -1, 96), 196);
  // The keyboard, the bottom inset and a page frame move the usable bottom up.
  EXPECT_EQ(AnchoredPillPanelLayout::maximumHeight(500, 800, 20, 200, -1, 0), 92);
  EXPECT_EQ(AnchoredPillPanelLayout::maximumHeight(500, 800, 0, 0, 640, 0), 132);
  // Too little room: the panel does not open.
  const qreal low = AnchoredPillPanelLayout::maximumHeight(700, 800, 0, 0, -1, 60);
  EXPECT_EQ(low, 32);
  EXPECT_TRUE(AnchoredPillPanelLayout::canOpen(low));
  EXPECT_FALSE(AnchoredPillPanelLayout::canOpen(AnchoredPillPanelLayout::maximumHeight(701, 800, 0, 0, -1, 60)));

  EXPECT_EQ(AnchoredPillPanelLayout::revealedHeight(48, 300, 0), 48);
  EXPECT_EQ(AnchoredPillPanelLayout::revealedHeight(48, 300, 0.5), 174);
  EXPECT_EQ(AnchoredPillPanelLayout::revealedHeight(48, 300, 1), 300);
  EXPECT_EQ(AnchoredPillPanelLayout::revealedHeight(48, 30, 0), 30) << "a panel lower than its row";
}

class BannerCarouselTimingTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::setShared(&clock); }
  void TearDown() override {
    carousel.reset();
    Clock::setShared(nullptr);
  }
  // What the carousel asked for during `ms`.
  std::vector<QVariant> run(int ms) {
    std::vector<QVariant> steps;
    auto pageConnection = QObject::connect(carousel.get(), &BannerCarouselController::animateToPage,
                                           [&steps](int page) { steps.push_back(page); });
    auto stripConnection = QObject::connect(carousel.get(), &BannerCarouselController::animateStripTo,
                                            [&steps](qreal offset) { steps.push_back(offset); });
    clock.advance(ms);
    QObject::disconnect(pageConnection);
    QObject::disconnect(stripConnection);
    return steps;
  }

  ManualClock clock;
  std::unique_ptr<BannerCarouselController> carousel = std::make_unique<BannerCarouselController>();
};

TEST_F(BannerCarouselTimingTest, OneBannerNeverMovesEvenWhenMoreArriveLater) {
  carousel->setCount(1);
  carousel->setPagedAttached(true);
  carousel->start();
  EXPECT_FALSE(carousel->autoPlaying());
  carousel->setCount(3);
  EXPECT_TRUE(run(20000).empty());
  // A page change starts it.
  carousel->pageChanged(0);
  EXPECT_EQ(run(5000), std::vector<QVariant>{1});
}

TEST_F(BannerCarouselTimingTest, PhonePagesAdvanceEveryFiveSecondsAndASwipeRestartsThePeriod) {
  carousel->setCount(3);
  carousel->setPagedAttached(true);
  carousel->start();
  EXPECT_TRUE(run(4999).empty());
  EXPECT_EQ(run(1), std::vector<QVariant>{1});
  carousel->pageChanged(1);
  EXPECT_EQ(run(5000), std::vector<QVariant>{2});
  carousel->pageChanged(2);
  EXPECT_EQ(run(5000), std::vector<QVariant>{0});
  carousel->pageChanged(0);
  // A swipe to page 2 after 2 s: the next step is page 0, 5 s after the swipe.
  clock.advance(2000);
  carousel->pageChanged(2);
  EXPECT_TRUE(run(4999).empty());
  EXPECT_EQ(run(1), std::vector<QVariant>{0});
}

TEST_F(BannerCarouselTimingTest, TheStripStepsBy716AndEveryMovementPausesItForThreeSeconds) {
  carousel->setCount(3);
  carousel->setStripAttached(true);
  carousel->start();
  EXPECT_EQ(run(5000), std::vector<QVariant>{716.0});
  // Its own step moves the strip, which pauses it: next step 3 s + 5 s later.
  carousel->stripScrolled(true);
  EXPECT_TRUE(carousel->userScrolling());
  EXPECT_TRUE(run(7999).empty());
  EXPECT_EQ(run(1), std::vector<QVariant>{1432.0});
  carousel->stripScrolled(true);
  // A drag in the middle of the pause restarts it; positions that do not
  // report scrolling do not.
  clock.advance(2000);
  carousel->stripScrolled(true);
  carousel->stripScrolled(false);
  EXPECT_TRUE(run(7999).empty());
  EXPECT_EQ(run(1), std::vector<QVariant>{0.0}) << "the index follows the automatic steps, not the drag";
}

TEST_F(BannerCarouselTimingTest, StoppingCancelsBothTimers) {
  carousel->setCount(3);
  carousel->setStripAttached(true);
  carousel->start();
  carousel->stripScrolled(true);
  EXPECT_TRUE(carousel->resumePending());
  carousel->stop();
  EXPECT_FALSE(carousel->resumePending());
  EXPECT_FALSE(carousel->autoPlaying());
  EXPECT_TRUE(run(60000).empty());
}

}  // namespace
}  // namespace lk
