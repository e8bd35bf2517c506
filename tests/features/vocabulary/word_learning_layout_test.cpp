// Layout rules of the learning screens: the tablet question boxes and their
// balanced placement, the summary's frame, and the view texts.
#include "features/vocabulary/presentation/utils/word_learning_layout.h"
#include "features/vocabulary/presentation/utils/word_learning_view_data.h"

#include <QSizeF>

#include <gtest/gtest.h>

namespace lk {
namespace {

TEST(WordLearningLayoutTest, TabletQuestionBoxesFollowTheWindow) {
  EXPECT_EQ(WordLearningLayout::tabletQuestionBoxes(1280, 720, true), (TabletQuestionBoxes{900, 1000, 140, 720}));
  EXPECT_EQ(WordLearningLayout::tabletQuestionBoxes(800, 1100, false), (TabletQuestionBoxes{680, 680, 60, 1100}));
  EXPECT_EQ(WordLearningLayout::tabletQuestionBoxes(std::nullopt, std::nullopt, true),
            (TabletQuestionBoxes{900, 1000, 16, 0}));
}

TEST(WordLearningLayoutTest, FreeHeightGoesBelowTheAnswersThenAroundThePrompt) {
  // 1280 × 720, content 500 high (prompt 200 + gap 32 + answers 268): free 220, below 140, top 40.
  const auto fits = WordLearningLayout::measureTabletQuestion(1280, 720, QSizeF(900, 200), QSizeF(1000, 268), 140);
  EXPECT_DOUBLE_EQ(fits.height, 720);
  EXPECT_DOUBLE_EQ(fits.promptY, 40);
  EXPECT_DOUBLE_EQ(fits.answersY, 40 + 200 + 72);
  EXPECT_DOUBLE_EQ(fits.promptX, 190);
  EXPECT_DOUBLE_EQ(fits.answersX, 140);

  // Taller than the window: content + 16, nothing above.
  const auto tall = WordLearningLayout::measureTabletQuestion(1280, 720, QSizeF(900, 400), QSizeF(1000, 500), 140);
  EXPECT_DOUBLE_EQ(tall.height, 400 + 32 + 500 + 16);
  EXPECT_DOUBLE_EQ(tall.promptY, 0);
  EXPECT_DOUBLE_EQ(tall.answersY, 432);

  // Unbounded width: as wide as the wider box.
  const auto unbounded =
      WordLearningLayout::measureTabletQuestion(std::nullopt, 0, QSizeF(680, 100), QSizeF(600, 100), 16);
  EXPECT_DOUBLE_EQ(unbounded.width, 680);
  EXPECT_DOUBLE_EQ(unbounded.answersX, 40);
}

TEST(WordLearningLayoutTest, DetailLandscapeAndSummaryFrame) {
  EXPECT_TRUE(WordLearningLayout::isDetailLandscape(1280, 720));
  EXPECT_FALSE(WordLearningLayout::isDetailLandscape(800, 1100));
  EXPECT_FALSE(WordLearningLayout::isDetailLandscape(700, 400));  // a phone in landscape

  const QVariantMap tall = WordLearningLayout::summaryFrame(1000, 900);
  EXPECT_FALSE(tall[QStringLiteral("isSheet")].toBool());
  EXPECT_DOUBLE_EQ(tall[QStringLiteral("width")].toReal(), 680);
  EXPECT_DOUBLE_EQ(tall[QStringLiteral("maxHeight")].toReal(), 720);
  EXPECT_DOUBLE_EQ(WordLearningLayout::summaryFrame(1000, 600)[QStringLiteral("maxHeight")].toReal(), 528);
  const QVariantMap phone = WordLearningLayout::summaryFrame(375, 812);
  EXPECT_TRUE(phone[QStringLiteral("isSheet")].toBool());
  EXPECT_DOUBLE_EQ(phone[QStringLiteral("maxHeight")].toReal(), 0.88 * 812);
}

TEST(WordLearningLayoutTest, ViewTexts) {
  StudyWord word;
  word.word = QStringLiteral("  Cat ");
  for (const char* letters : {"c", "A", "t"}) {
    WordPhonicsSegment segment;
    segment.letterWord = QString::fromLatin1(letters);
    word.phonicsSegments.push_back(segment);
  }
  EXPECT_TRUE(wordLearningView::coloursWordBySegments(word));
  word.phonicsSegments.pop_back();
  EXPECT_FALSE(wordLearningView::coloursWordBySegments(word));

  word.chinese = QStringLiteral("  猫\r\n\n\r\n 小猫 \n");
  EXPECT_EQ(wordLearningView::meaningLines(word), (QStringList{"猫", "小猫"}));
  word.chinese.clear();
  EXPECT_EQ(wordLearningView::meaningLines(word), QStringList{QStringLiteral("暂无释义")});
  EXPECT_EQ(wordLearningView::segmentSound(QStringLiteral("  ")), QStringLiteral("—"));
  EXPECT_EQ(wordLearningView::segmentSound(QStringLiteral("æ")), QStringLiteral("/æ/"));
  EXPECT_EQ(wordLearningView::wordView(word)[QStringLiteral("phonetic")].toString(), QStringLiteral("暂无音标"));
}

}  // namespace
}  // namespace lk
