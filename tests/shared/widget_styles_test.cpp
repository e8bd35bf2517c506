// Colour, text and size tables of the shared widgets: pill button looks,
// error kinds, skeleton sizes and the list footer's rows.
#include "shared/widgets/error_types.h"
#include "shared/widgets/pill_action_variants.h"
#include "shared/widgets/skeleton_layout.h"

#include "app/themes/app_colors.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

TEST(PillActionVariantsTest, ColoursByVariantAndLook) {
  using V = PillActionVariant;
  using C = PillActionVariants::Colors;
  const QColor brand = AppColors::brandPrimary();
  const QColor none(Qt::transparent);
  const QColor grey(0xFFE0E0E0), lightGrey(0xFF999999);
  EXPECT_EQ(PillActionVariants::colors(V::primary, true, {}, {}), (C{Qt::white, brand, brand}));
  EXPECT_EQ(PillActionVariants::colors(V::primary, false, {}, {}), (C{lightGrey, grey, grey}));
  EXPECT_EQ(PillActionVariants::colors(V::secondary, true, {}, {}), (C{brand, none, brand}));
  EXPECT_EQ(PillActionVariants::colors(V::secondary, false, {}, {}), (C{lightGrey, none, grey}));
  EXPECT_EQ(PillActionVariants::colors(V::plain, true, {}, {}), (C{QColor(0xFF666666), none, none}));
  EXPECT_EQ(PillActionVariants::colors(V::plain, false, {}, {}), (C{lightGrey, none, none}));

  // The caller's colours count in the active look only; borders follow them.
  const QColor red(0xFFED6E4E), blue(Qt::blue);
  EXPECT_EQ(PillActionVariants::colors(V::primary, true, blue, red), (C{blue, red, red}));
  EXPECT_EQ(PillActionVariants::colors(V::secondary, true, blue, red), (C{blue, red, blue}));
  EXPECT_EQ(PillActionVariants::colors(V::primary, false, blue, red), (C{lightGrey, grey, grey}));
  // From QML, colours come as colour values or names.
  EXPECT_EQ(PillActionVariants::colorsFor(0, true, QVariant(), QString("#ED6E4E")).value("fill").value<QColor>(), red);
}

TEST(PillActionVariantsTest, ABusyButtonLooksActiveButDoesNotReact) {
  EXPECT_TRUE(PillActionVariants::hasActiveLook(true, true));
  EXPECT_FALSE(PillActionVariants::isEnabled(true, true));
  EXPECT_TRUE(PillActionVariants::hasActiveLook(false, true));
  EXPECT_FALSE(PillActionVariants::hasActiveLook(false, false));
  EXPECT_TRUE(PillActionVariants::isEnabled(true, false));
}

TEST(ErrorTypesTest, EachKindHasItsIllustrationAndTexts) {
  struct Row {
    ErrorType type;
    const char* icon;
    const char* title;
    const char* message;
  };
  const Row rows[] = {
      {ErrorType::networkError, "wifi_off", "网络连接异常", "请检查你的网络设置后\n点击下方按钮重试"},
      {ErrorType::timeout, "wifi_off", "访问服务超时", "请稍后点击下方按钮重试"},
      {ErrorType::serverError, "cloud_off", "服务器开小差了", "请稍后重试"},
      {ErrorType::notFound, "search_off", "内容不存在", "该内容可能已被删除"},
      {ErrorType::empty, "inbox", "暂无数据", "这里空空如也"},
      {ErrorType::unknown, "error_outline", "出错了", "请稍后重试"},
  };
  for (const Row& row : rows) {
    const ErrorConfig c = ErrorTypes::configFor(row.type);
    EXPECT_EQ(c.icon, QString::fromUtf8(row.icon));
    EXPECT_EQ(c.title, QString::fromUtf8(row.title));
    EXPECT_EQ(c.message, QString::fromUtf8(row.message));
  }
  EXPECT_EQ(ErrorTypes::config(42).value("title").toString(), QString("出错了"));
  EXPECT_EQ(ErrorTypes::config(int(ErrorType::empty)).value("icon").toString(), QString("inbox"));
}

TEST(SkeletonLayoutTest, SizesThatDependOnTheSpace) {
  EXPECT_EQ(SkeletonLayout::collectionBookCount(300), 4);
  EXPECT_EQ(SkeletonLayout::collectionBookCount(40), 1);
  EXPECT_EQ(SkeletonLayout::collectionBookCount(500), 5);

  EXPECT_EQ(SkeletonLayout::textLineWidths(200, 0.6, 1, 0.5), (QVariantList{120.0}));
  const QVariantList two = SkeletonLayout::textLineWidths(100, 0.9, 2, 0.6);
  ASSERT_EQ(two.size(), 2);
  EXPECT_DOUBLE_EQ(two[0].toDouble(), 90);
  EXPECT_DOUBLE_EQ(two[1].toDouble(), 54);
}

TEST(SkeletonLayoutTest, TheFooterShowsExactlyOneRow) {
  using S = SkeletonLayout;
  EXPECT_EQ(S::footerRow(false, true, false), S::FooterLoading);  // loading wins over hasMore
  EXPECT_EQ(S::footerRow(true, true, true), S::FooterLoading);
  EXPECT_EQ(S::footerRow(true, false, false), S::FooterHasMore);
  EXPECT_EQ(S::footerRow(false, false, true), S::FooterNoMore);
  EXPECT_EQ(S::footerRow(false, false, false), S::FooterNone);
}

}  // namespace
}  // namespace lk
