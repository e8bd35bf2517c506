// The word sheet's sizing and text rules as pure functions.
#include <gtest/gtest.h>

#include "features/word_detail/presentation/word_detail_sheet_layout.h"

namespace lk {
namespace {

using Form = WordDetailSheetPresentation::Form;

TEST(WordDetailSheetLayoutTest, EachWindowGetsItsPresentation) {
  struct Case {
    const char* source;
    qreal width;
    qreal height;
    WordDetailSheetPresentation expected;
  };
  const Case cases[] = {
      {"word_book", 1280, 720, {Form::Dialog, true, true, 960, 560, true}},
      {"video", 1000, 1200, {Form::Dialog, true, false, 640, 720, false}},
      {"word_book", 800, 600, {Form::Dialog, true, true, 752, 552, true}},
      {"word_book", 768, 1400, {Form::Dialog, true, false, 640, 720, false}},
      {"word_book", 767, 800, {Form::BottomSheet, false, false, 767, 720, true}},
      {"word_book", 700, 800, {Form::BottomSheet, false, false, 700, 720, true}},
      // The reader's modal is centred on the desktop, even in a narrow portrait window.
      {"picture_book", 700, 800, {Form::ReadingModal, true, false, 640, 720, false}},
      {"picture_book", 375, 812, {Form::ReadingModal, true, false, 343, 720, false}},
      {"picture_book", 1280, 720, {Form::ReadingModal, true, true, 960, 560, true}},
      {"picture_book", 600, 500, {Form::ReadingModal, true, false, 568, 468, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " " + std::to_string(int(c.width)) + "x" + std::to_string(int(c.height)));
    EXPECT_EQ(WordDetailSheetLayout::presentationFor(QString::fromLatin1(c.source), c.width, c.height), c.expected);
  }
  // A dialog never gets a negative size.
  const auto tiny = WordDetailSheetLayout::dialogLayout(30, 20);
  EXPECT_EQ(tiny.width, 0);
  EXPECT_EQ(tiny.maxHeight, 0);
  // Not centred, the reader's modal takes the whole width and 90 % of the height.
  EXPECT_EQ(WordDetailSheetLayout::readingModalLayout(false, false, 400, 700),
            (WordDetailSheetPresentation{Form::ReadingModal, false, false, 400, 630, false}));
}

TEST(WordDetailSheetLayoutTest, TheNotebookRowStandsInTheTitleBarOnlyWhenItFits) {
  // side = (W - title) / 2 - 4; needed = add + 64; fits when side >= needed + 16.
  EXPECT_EQ(WordDetailSheetLayout::notebookActionFit(400, 65, 72), (NotebookActionFit{true, 12}));
  EXPECT_EQ(WordDetailSheetLayout::notebookActionFit(380, 65, 72), (NotebookActionFit{true, 10.5}));
  EXPECT_EQ(WordDetailSheetLayout::notebookActionFit(370, 65, 72), (NotebookActionFit{true, 8}));
  EXPECT_EQ(WordDetailSheetLayout::notebookActionFit(369, 65, 72), (NotebookActionFit{false, 12}));
  // A sheet about 320 wide, with the texts measured in the app's font.
  EXPECT_EQ(WordDetailSheetLayout::notebookActionFit(320, WordDetailSheetLayout::addLabelWidth(),
                                                     WordDetailSheetLayout::titleWidth()),
            (NotebookActionFit{false, 12}));
  EXPECT_GT(WordDetailSheetLayout::addLabelWidth(), 40);
  EXPECT_GT(WordDetailSheetLayout::titleWidth(), 50);
}

TEST(WordDetailSheetLayoutTest, TheWordIsColouredOnlyWhenItsSegmentsSpellItExactly) {
  WordDetail cat;
  cat.word = QStringLiteral("cat");
  EXPECT_FALSE(WordDetailSheetLayout::coloursWordBySegments(cat));
  cat.phonicsSegments = {{"c", "", "", "", ""}, {"a", "", "", "", ""}, {"t", "", "", "", ""}};
  EXPECT_TRUE(WordDetailSheetLayout::coloursWordBySegments(cat));
  cat.phonicsSegments = {{"C", "", "", "", ""}, {"at", "", "", "", ""}};
  EXPECT_FALSE(WordDetailSheetLayout::coloursWordBySegments(cat));
}

TEST(WordDetailSheetLayoutTest, TextsOfTheContent) {
  EXPECT_EQ(WordDetailSheetLayout::meaningParagraphs(QStringLiteral("n. 苹果\n\nv. 吃\r\n\r\nadj. 红")),
            (QStringList{QStringLiteral("n. 苹果"), QStringLiteral("v. 吃"), QStringLiteral("adj. 红")}));
  EXPECT_EQ(WordDetailSheetLayout::meaningParagraphs(QStringLiteral("\n 苹果 \n")), QStringList{QStringLiteral(" 苹果 ")});
  EXPECT_EQ(WordDetailSheetLayout::chipSound(QString()), QStringLiteral("-"));
  EXPECT_EQ(WordDetailSheetLayout::chipSound(QStringLiteral("æ")), QStringLiteral("/æ/"));
  EXPECT_FALSE(WordDetailSheetLayout::hasAudio(QStringLiteral("   ")));
  EXPECT_TRUE(WordDetailSheetLayout::hasAudio(QStringLiteral(" http://a/b.wav ")));
}

}  // namespace
}  // namespace lk
