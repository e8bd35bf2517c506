// Layout rules of the adaptive modal: form by window width, dialog width,
// the surface's height and scrolling, and the header's centred title.
#include "shared/widgets/modal_layout.h"

#include <gtest/gtest.h>

#include <limits>

namespace lk {
namespace {

TEST(ModalLayoutTest, FormDialogWidthAndSurfaceHeight) {
  EXPECT_TRUE(ModalLayout::isSheet(767));
  EXPECT_FALSE(ModalLayout::isSheet(768));

  EXPECT_EQ(ModalLayout::dialogWidth(1248, 0), 560);
  EXPECT_EQ(ModalLayout::dialogWidth(1248, 400), 400);
  EXPECT_EQ(ModalLayout::dialogWidth(500, 0), 500);

  EXPECT_EQ(ModalLayout::surfaceAvailableHeight(688, 720, 0), 688);
  EXPECT_EQ(ModalLayout::surfaceAvailableHeight(688, 720, 300), 300);
  EXPECT_EQ(ModalLayout::surfaceAvailableHeight(-1, 720, 0), 720);  // no route: the window
  EXPECT_EQ(ModalLayout::surfaceAvailableHeight(std::numeric_limits<qreal>::infinity(), 720, 900), 720);

  EXPECT_TRUE(ModalLayout::scrollsAsWhole(239));
  EXPECT_FALSE(ModalLayout::scrollsAsWhole(240));

  EXPECT_EQ(ModalLayout::headerHeight(28), 56);
  EXPECT_EQ(ModalLayout::headerHeight(60), 76);
}

TEST(ModalLayoutTest, TheTitleIsCentredOnTheWholeHeader) {
  using G = ModalLayout::HeaderGeometry;
  // Close button only: the title keeps 44 clear on both sides.
  EXPECT_EQ(ModalLayout::headerGeometry(400, 44, 0), (G{44, 0, 44, 312, 400}));
  // A wider trailing view pushes the title in on both sides equally.
  EXPECT_EQ(ModalLayout::headerGeometry(400, 44, 100), (G{44, 100, 100, 200, 300}));
  // Side views never take more than (W - 32) / 2.
  EXPECT_EQ(ModalLayout::headerGeometry(100, 44, 90), (G{34, 34, 34, 32, 66}));
  EXPECT_EQ(ModalLayout::headerGeometry(20, 44, 0), (G{0, 0, 0, 20, 20}));
}

}  // namespace
}  // namespace lk
