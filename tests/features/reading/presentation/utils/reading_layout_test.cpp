// The reader's placement maths and display rules, on the worked examples of
// its pages: control sizes, insets, hotspots, bubbles, the guide card, the
// download indicator, error kinds, times, speeds, star grades and colours.
#include "features/reading/presentation/utils/reading_layout_metrics.h"
#include "features/reading/presentation/utils/reading_view_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lk {
namespace {

namespace fmt = reading_view_format;

TEST(ReadingLayoutTest, ControlsAndSideColumnFollowTheWindow) {
  struct Case {
    qreal w, h;
    qreal control;
    bool side;
  };
  for (const Case& c : std::vector<Case>{{1024, 768, 56, true}, {700, 900, 44, false}, {1000, 1000, 56, false},
                                         {375, 812, 44, false}, {1280, 720, 56, true}}) {
    EXPECT_EQ(ReadingLayoutMetrics::controlSize(c.w, c.h), c.control) << c.w << "x" << c.h;
    EXPECT_EQ(ReadingLayoutMetrics::landscapeSubtitleWidthFraction(c.w, c.h).has_value(), c.side) << c.w << "x" << c.h;
  }
  EXPECT_EQ(ReadingLayoutMetrics::contentInsetTop(true, 0, true), 132);
  EXPECT_EQ(ReadingLayoutMetrics::contentInsetTop(false, 0, false), 52);
  EXPECT_EQ(ReadingLayoutMetrics::contentInsetBottom(0), 70);
  EXPECT_EQ(ReadingLayoutMetrics::subtitlePanelHeight(std::nullopt), 160);
  EXPECT_EQ(ReadingLayoutMetrics::subtitlePanelHeight(900), 500);
  EXPECT_EQ(ReadingLayoutMetrics::subtitleFontSize(std::nullopt, true), 20);
  EXPECT_EQ(ReadingLayoutMetrics::subtitleFontSize(std::nullopt, false), 15);
}

TEST(ReadingLayoutTest, HotspotsReadPercentagesOrFractionsAndStayOnThePicture) {
  const QSizeF picture(1000, 500);
  const auto percent = ReadingLayoutMetrics::hotspotRect({25, 10, 50, 20}, picture, false);
  const auto fraction = ReadingLayoutMetrics::hotspotRect({0.25, 0.1, 0.5, 0.2}, picture, false);
  ASSERT_TRUE(percent && fraction);
  EXPECT_EQ(*percent, QRectF(250, 50, 500, 100));
  EXPECT_EQ(*fraction, *percent);
  EXPECT_EQ(*ReadingLayoutMetrics::hotspotRect({0, 0, 1, 1}, picture, false), QRectF(0, 0, 1000, 500))
      << "exactly 1 is the whole side";
  EXPECT_EQ(*ReadingLayoutMetrics::hotspotRect({80, 90, 50, 50}, picture, false), QRectF(800, 450, 200, 50));
  EXPECT_FALSE(ReadingLayoutMetrics::hotspotRect({10, 10, 0, 20}, picture, false));
  const auto active = ReadingLayoutMetrics::hotspotRect({25, 10, 50, 20}, picture, true);
  EXPECT_DOUBLE_EQ(active->left(), 250 - 25);
  EXPECT_DOUBLE_EQ(active->top(), 50 - 5);
  EXPECT_DOUBLE_EQ(active->width(), 550);
}

TEST(ReadingLayoutTest, TapAreasShorterThanAComfortableTargetAreTooSmall) {
  // A sentence line of a 1024×768 picture (80 px of it), as the reader's picture shows it.
  const QVariantList line{QVariantMap{{QStringLiteral("x"), 60.0 / 1024}, {QStringLiteral("y"), 555.0 / 768},
                                      {QStringLiteral("width"), 904.0 / 1024}, {QStringLiteral("height"), 80.0 / 768}}};
  struct Case {
    qreal w, h;
    bool tooSmall;
  };
  for (const Case& c : std::vector<Case>{{271, 203.25, true},  // 375×812 window: 21 px
                                         {960, 720, false},    // 1280×720 window: 75 px
                                         {600, 450, false},    // 47 px
                                         {0, 0, false}}) {
    EXPECT_EQ(ReadingLayoutMetrics::pointerTargetsTooSmall(line, c.w, c.h), c.tooSmall) << c.w << "x" << c.h;
  }
  EXPECT_FALSE(ReadingLayoutMetrics::pointerTargetsTooSmall({}, 271, 203.25));
}

TEST(ReadingLayoutTest, BubbleSidesAndFlips) {
  // Right half of a 1000-wide page on a phone-sized screen.
  const auto right = ReadingLayoutMetrics::bubblePlacement(QRectF(600, 400, 300, 50), QSizeF(1000, 700), false);
  EXPECT_TRUE(right.onRightHalf);
  EXPECT_EQ(right.anchorX, 900);
  EXPECT_EQ(right.maxWidth, 500);
  EXPECT_FALSE(right.below);
  EXPECT_EQ(right.edgeY, 392);
  // Near the top: less than 88 above and more below.
  const auto top = ReadingLayoutMetrics::bubblePlacement(QRectF(20, 60, 200, 40), QSizeF(1000, 700), false);
  EXPECT_FALSE(top.onRightHalf);
  EXPECT_EQ(top.anchorX, 20);
  EXPECT_TRUE(top.below);
  EXPECT_EQ(top.edgeY, 108);
  EXPECT_EQ(top.maxHeight, 700 - 12 - 100 - 8);
  // A wide screen caps at 600 and flips below only under 120 of room.
  const auto wide = ReadingLayoutMetrics::bubblePlacement(QRectF(20, 120, 200, 40), QSizeF(2000, 900), true);
  EXPECT_EQ(wide.maxWidth, 600);
  EXPECT_TRUE(wide.below);
}

TEST(ReadingLayoutTest, GuideCardSitsUnderTheTargetsOrAtTheTop) {
  const auto card = ReadingLayoutMetrics::guideCard(QSizeF(1280, 720), 0, 0, 0, 0, QRectF(1100, 20, 150, 56));
  EXPECT_TRUE(card.visible && card.showBadges);
  EXPECT_EQ(card.width, 344);
  EXPECT_EQ(card.x, 1280 - 16 - 344) << "clamped to the right";
  EXPECT_EQ(card.y, 76 + 8 + 24 + 8);
  const auto low = ReadingLayoutMetrics::guideCard(QSizeF(400, 170), 0, 10, 0, 0, QRectF(100, 20, 100, 56));
  EXPECT_FALSE(low.showBadges) << "less than 52 of room below the badges";
  EXPECT_EQ(low.y, 26);
  EXPECT_FALSE(ReadingLayoutMetrics::guideCard(QSizeF(30, 700), 0, 0, 0, 0, std::nullopt).visible);
}

TEST(ReadingLayoutTest, PictureIsFittedWholeAndCentred) {
  EXPECT_EQ(*ReadingLayoutMetrics::fittedPictureRect(QSizeF(1000, 1000), QSizeF(1024, 768)), QRectF(0, 125, 1000, 750));
  EXPECT_FALSE(ReadingLayoutMetrics::fittedPictureRect(QSizeF(1000, 0), QSizeF(1024, 768)));
}

TEST(ReadingViewFormatTest, ProgressErrorsAndTimes) {
  EXPECT_EQ(fmt::resourceProgressPercent(3, 8), 37);
  EXPECT_EQ(fmt::resourceProgressPercent(0, 0), 0);
  EXPECT_EQ(fmt::errorTypeFor(QStringLiteral("网络不可用")), ErrorType::networkError);
  EXPECT_EQ(fmt::errorTypeFor(QStringLiteral("request timeout")), ErrorType::timeout);
  EXPECT_EQ(fmt::errorTypeFor(QStringLiteral("服务器错误: 500")), ErrorType::serverError);
  EXPECT_EQ(fmt::errorTypeFor(QStringLiteral("绘本不存在")), ErrorType::notFound);
  EXPECT_EQ(fmt::errorTypeFor(QStringLiteral("?")), ErrorType::unknown);
  const QString message = QStringLiteral("加载绘本失败: Exception: 获取绘本详情失败:  请求超时 ");
  EXPECT_EQ(fmt::errorTypeFor(message), ErrorType::timeout);
  EXPECT_EQ(fmt::extractServerMessage(message), QStringLiteral("请求超时"));
  for (auto [s, m, sec] : std::vector<std::tuple<int, const char*, const char*>>{
           {65, "01", "05"}, {0, "00", "00"}, {6000, "100", "00"}}) {
    EXPECT_EQ(fmt::completionMinutes(s), QString::fromLatin1(m));
    EXPECT_EQ(fmt::completionSeconds(s), QString::fromLatin1(sec));
  }
}

TEST(ReadingViewFormatTest, SpeedsAndGrades) {
  for (auto [speed, label] : std::vector<std::pair<double, const char*>>{
           {1.0, "1.0"}, {2.0, "2.0"}, {0.75, "0.75"}, {0.5, "0.5"}, {1.25, "1.25"}, {0.8, "0.8"}})
    EXPECT_EQ(fmt::speedLabel(speed), QString::fromLatin1(label)) << speed;
  EXPECT_EQ(fmt::speedIndex(0.8), 2);
  EXPECT_EQ(fmt::speedIndex(2.0), 5);
  using G = ReadingFeedbackGrade;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (auto [score, grade] : std::vector<std::pair<double, std::optional<G>>>{
           {60.4, G::bad}, {60.5, G::great}, {90, G::great}, {90.5, G::excellent}, {0.4, std::nullopt},
           {0, std::nullopt}, {-3, std::nullopt}, {nan, std::nullopt}})
    EXPECT_EQ(fmt::feedbackGradeFromScore(score), grade) << score;
}

std::vector<WordAssessment> assessed(std::initializer_list<std::pair<const char*, double>> words) {
  std::vector<WordAssessment> out;
  for (auto [w, s] : words) out.push_back(WordAssessment{QString::fromUtf8(w), s, std::nullopt, {}});
  return out;
}

TEST(ReadingViewFormatTest, ResultParagraphMatchesWordsInOrder) {
  const auto spans = fmt::coloredAssessmentText(QStringLiteral("The dog, the dog's ball."),
                                                assessed({{"the", 80}, {"dog", 60}, {"the", 59.9}, {"dogs", 90}}),
                                                AssessmentDifficulty::hard);
  std::vector<std::pair<QString, int>> got;
  for (const auto& s : spans) got.emplace_back(s.text, s.wordIndex);
  const std::vector<std::pair<QString, int>> expected = {{"The", 0}, {" ", -1},    {"dog", 1},  {",", -1},
                                                         {" ", -1},  {"the", 2},  {" ", -1},   {"dog's", 3},
                                                         {" ", -1},  {"ball", -1}, {".", -1}};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(spans[0].color, fmt::kScoreGood);
  EXPECT_EQ(spans[2].color, fmt::kScoreMiddle);
  EXPECT_EQ(spans[5].color, fmt::kScoreLow);
  EXPECT_EQ(spans[9].color, fmt::kPlainText);
}

TEST(ReadingViewFormatTest, TappableTextSearchesOnlyForward) {
  const auto spans = fmt::tappableSpans(QStringLiteral("The cat and the dog"),
                                        assessed({{"the", 90}, {"dog", 90}, {"and", 90}, {"cat", 70}}),
                                        AssessmentDifficulty::hard);
  ASSERT_EQ(spans.size(), 5u);
  EXPECT_EQ(spans[0].color, fmt::kScoreGood);
  EXPECT_EQ(spans[1].color, fmt::kScoreMiddle);
  for (std::size_t i = 2; i < 5; ++i) EXPECT_FALSE(spans[i].color) << i;
  EXPECT_EQ(spans[1].word, QStringLiteral("cat"));
}

}  // namespace
}  // namespace lk
