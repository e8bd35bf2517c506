// Subtitle cues of a page, the active cue and the tappable word pieces.
#include "features/reading/presentation/utils/reading_text_cues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lk {
namespace {

ChapterDetail chapter(const char* text, double start, double end, std::optional<QString> translation = std::nullopt) {
  ChapterDetail c;
  c.text = QString::fromUtf8(text);
  c.startTime = start;
  c.endTime = end;
  c.translation = translation;
  return c;
}

PageInfo pageWith(const char* text, std::vector<ChapterDetail> chapters, std::optional<QString> translation = {}) {
  PageInfo p;
  p.text = QString::fromUtf8(text);
  p.translation = translation;
  p.chapterDetails = std::move(chapters);
  return p;
}

QStringList textsOf(const std::vector<ReadingTextCue>& cues) {
  QStringList out;
  for (const auto& c : cues) out << c.text;
  return out;
}

TEST(ReadingTextCuesTest, PageTextFillsTheGapsBetweenChapters) {
  const auto cues = buildReadingTextCues(
      pageWith("Tom has a cat. The cat is big. It is red.", {chapter("Tom has a cat.", 0, 2), chapter("It is red.", 2, 4)}),
      std::nullopt);
  ASSERT_EQ(textsOf(cues), (QStringList{"Tom has a cat.", "The cat is big.", "It is red."}));
  EXPECT_TRUE(cues[0].isTimed());
  EXPECT_FALSE(cues[1].isTimed());
  EXPECT_FALSE(cues[1].translation);
  EXPECT_EQ(cues[2].start, 2.0);
}

TEST(ReadingTextCuesTest, SupplementKeepsThePrimaryListWhenItCannotAlign) {
  struct Case {
    const char* name;
    PageInfo page;
    QStringList expected;
  };
  const std::vector<Case> cases = {
      {"no chapters: the page cue as it is",
       pageWith("Line one.\nLine two.", {}, QStringLiteral("一\n二")), {"Line one.\nLine two."}},
      {"a chapter not in the page text", pageWith("A b c.", {chapter("Zed.", 0, 1)}), {"Zed."}},
      {"a chapter without words", pageWith("A b c.", {chapter("?!", 0, 1)}), {"?!"}},
      {"chapters cover every word", pageWith("Hi. Bye.", {chapter("Hi.", 0, 1), chapter("Bye.", 1, 2)}),
       {"Hi.", "Bye."}},
      {"keys ignore case and the curly apostrophe",
       pageWith("don't go. Stay here.", {chapter("Don\u2019t go.", 0, 1)}), {"Don\u2019t go.", "Stay here."}},
  };
  for (const auto& c : cases) EXPECT_EQ(textsOf(buildReadingTextCues(c.page, std::nullopt)), c.expected) << c.name;
}

TEST(ReadingTextCuesTest, FillCuesTakeOpeningPunctuationAndWholeLineTranslations) {
  // Line 1 is partly covered; line 2 is a whole gap and keeps its translation.
  const auto cues = buildReadingTextCues(
      pageWith("Sam said \u201CHello there.\u201D\nThe end.", {chapter("Sam said", 0, 1)}, QStringLiteral("山姆说你好。\n完。")),
      std::nullopt);
  ASSERT_EQ(textsOf(cues), (QStringList{"Sam said", "\u201CHello there.\u201D", "The end."}));
  EXPECT_FALSE(cues[1].translation);
  EXPECT_EQ(cues[2].translation, QStringLiteral("完。"));
}

TEST(ReadingTextCuesTest, TapAreaTextsComeFirstAndHiddenOnesAreLeftOut) {
  PointerArea area;
  PointerAreaItem shown;
  shown.orgText = QStringLiteral("Up goes the kite!");
  shown.transText = QStringLiteral("  ");
  shown.showText = true;
  shown.start = 0;
  shown.end = 1.5;
  PointerAreaItem hidden = shown;
  hidden.showText = false;
  area.items = {shown, hidden};
  const auto cues = buildReadingTextCues(pageWith("Up goes the kite! It flies.", {}), area);
  ASSERT_EQ(textsOf(cues), (QStringList{"Up goes the kite!", "It flies."}));
  EXPECT_FALSE(cues[0].translation) << "a blank translation is dropped";
}

TEST(ReadingTextCuesTest, ActiveCueIncludesItsStartAndExcludesItsEnd) {
  const std::vector<ReadingTextCue> cues = {makeReadingTextCue("a", {}, 0, 2), makeReadingTextCue("b", {}, {}, {}),
                                            makeReadingTextCue("c", {}, 2, 4)};
  EXPECT_EQ(findActiveReadingTextCueIndex(cues, 0), 0);
  EXPECT_EQ(findActiveReadingTextCueIndex(cues, 1999999), 0);
  EXPECT_EQ(findActiveReadingTextCueIndex(cues, 2000000), 2);
  EXPECT_EQ(findActiveReadingTextCueIndex(cues, 4000000), -1);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (auto [s, e] : std::vector<std::pair<double, double>>{{-1, 2}, {2, 2}, {3, 2}, {nan, 2}, {0, inf}})
    EXPECT_FALSE(makeReadingTextCue("x", {}, s, e).isTimed()) << s << " " << e;
  EXPECT_TRUE(makeReadingTextCue("x", {}, 0, 0.5).isTimed());
}

TEST(ReadingTextCuesTest, WordSplitting) {
  using P = ReadingWordPart;
  const std::optional<QString> none;
  struct Case {
    QString text;
    std::vector<P> parts;
  };
  const std::vector<Case> cases = {
      {"Hello, world!", {P{"Hello, ", "Hello"}, P{"world!", "world"}}},
      {"Hello, Tom's dog!", {P{"Hello, ", "Hello"}, P{"Tom's ", "Tom's"}, P{"dog!", "dog"}}},
      {"  well-known", {P{"  ", none}, P{"well-known", "well-known"}}},
      {"Tom\u2019s ball", {P{"Tom\u2019s ", "Tom\u2019s"}, P{"ball", "ball"}}},
      {"abc123def", {P{"abc123", "abc"}, P{"def", "def"}}},
      {"你好世界", {P{"你好世界", none}}},
      {"", {P{"", none}}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitReadingTextWords(c.text), c.parts) << c.text.toStdString();
}

}  // namespace
}  // namespace lk
