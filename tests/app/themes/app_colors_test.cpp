#include "app/themes/app_colors.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

constexpr QRgb kBrand = 0xFF13EC83;

TEST(AppColorsTest, PhonicsColourTextsParseOrFallBackToTheBrand) {
  struct Case {
    const char* text;
    QRgb expected;
  };
  const Case cases[] = {
      {"#FF0000", 0xFFFF0000},
      {"  #ff0000 \t", 0xFFFF0000},
      {"00ff00", 0xFF00FF00},
      {"#800000FF", 0x800000FF},
      {"00123456", 0x00123456},
      {"12#3456", 0xFF123456},  // the first "#" goes wherever it stands
      {"#F00", kBrand},
      {"red", kBrand},
      {"", kBrand},
      {"   ", kBrand},
      {"##FF0000", kBrand},
      {"#GG0000", kBrand},
      {"-12345", kBrand},
      {"+12345", kBrand},
      {"0x1234", kBrand},
      {"#FF0000FF00", kBrand},
      {"FF 000", kBrand},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AppColors::wordPhonicsColor(QString::fromUtf8(c.text)).rgba(), c.expected);
  }
}

TEST(AppColorsTest, EightDigitCodesCarryTheirAlpha) {
  const QColor color = AppColors::wordPhonicsColor(QStringLiteral("#80FF0000"));
  EXPECT_EQ(color.alpha(), 128);
  EXPECT_NEAR(color.alphaF(), 128.0 / 255.0, 1e-4);
  EXPECT_EQ(color.red(), 255);
}

TEST(AppColorsTest, DimmedPhonicsColourMovesSixtyPercentTowardsGrey) {
  struct Case {
    const char* text;
    QRgb expected;
  };
  // Each channel: c + (0x99 - c) * 0.6 (alpha towards 0xFF), rounded.
  const Case cases[] = {
      {"#FF0000", 0xFFC25C5C},    // 255 -> 193.8, 0 -> 91.8
      {"#999999", 0xFF999999},    // already the target
      {"#80000000", 0xCC5C5C5C},  // alpha 128 -> 204.2
      {"nonsense", 0xFF63BA90},   // brand 0x13EC83 -> 99.4, 186.2, 144.2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AppColors::wordPhonicsDimmedColor(QString::fromUtf8(c.text)).rgba(), c.expected);
  }
}

TEST(AppColorsTest, DerivedColoursKeepTheirBaseAndOpacity) {
  struct Case {
    const char* name;
    QColor color;
    QRgb base;
    qreal opacity;
  };
  const QRgb black = 0xFF000000;
  const Case cases[] = {
      {"modalBarrier", AppColors::modalBarrier(), black, 0.60},
      {"videoCastGuideBarrier", AppColors::videoCastGuideBarrier(), black, 0.72},
      {"parentalVerificationBarrier", AppColors::parentalVerificationBarrier(), 0xFF333333, 0.60},
      {"parentalVerificationHeader", AppColors::parentalVerificationHeader(), kBrand, 0.12},
      {"wordAnswerCorrectBackground", AppColors::wordAnswerCorrectBackground(), kBrand, 0.12},
      {"parentalVerificationAnswer", AppColors::parentalVerificationAnswer(), kBrand, 0.08},
      {"wordPhonicsBackground", AppColors::wordPhonicsBackground(), kBrand, 0.08},
      {"wordAnswerIncorrectBackground", AppColors::wordAnswerIncorrectBackground(), 0xFFED6E4E, 0.12},
      {"notebookPillBorder", AppColors::notebookPillBorder(), kBrand, 0.30},
      {"notebookPillBackground", AppColors::notebookPillBackground(), kBrand, 0.10},
      {"pictureLibraryCardOutline", AppColors::pictureLibraryCardOutline(), black, 0.05},
      {"earTrainingButtonShadow", AppColors::earTrainingButtonShadow(), black, 0.12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.color.rgb(), QColor::fromRgba(c.base).rgb());
    EXPECT_NEAR(c.color.alphaF(), c.opacity, 1e-4);
  }
}

}  // namespace
}  // namespace lk
