// What the evaluation result panel reads of a result: whole-number totals and
// the ring's fraction, the word list from the detail or else from the raw XML,
// the phoneme rows and their band colours, and the panel's height limit.
#include "features/speech_assessment/presentation/widgets/assessment_result_panel/assessment_result_view.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

namespace view = assessment_result_view;

constexpr char kAssessmentViewXml[] = R"(<?xml version="1.0" encoding="utf-8"?>
<xml_result><read_sentence lan="en" type="study"><rec_paper>
  <read_sentence content="Hello Sam." total_score="64">
    <sentence content="hello sam">
      <word content="hello" total_score="64">
        <syll content="hə"><phone content="h" gwpp="-0.2"/><phone content="ə" dp_message="16" gwpp="-3"/></syll>
        <syll content="ləʊ"><phone content="l" gwpp="-2.3"/><phone content="əʊ"/></syll>
      </word>
      <word content="sam" total_score="10"/>
    </sentence>
  </read_sentence>
</rec_paper></read_sentence></xml_result>)";

TEST(AssessmentResultViewTest, TotalsRoundHalfAwayAndTheRingStaysWithinOneTurn) {
  const struct {
    double total;
    const char* text;
    double fraction;
  } cases[] = {{0, "0", 0}, {100, "100", 1}, {105, "105", 1}, {79.5, "80", 0.795}, {79.4, "79", 0.794}, {-2, "-2", 0}};
  for (const auto& c : cases) {
    SpeechAssessmentResult result;
    result.totalScore = c.total;
    const QVariantMap m = view::panelResult(result);
    EXPECT_EQ(m.value("total").toString(), c.text) << c.total;
    EXPECT_DOUBLE_EQ(m.value("fraction").toDouble(), c.fraction) << c.total;
    EXPECT_TRUE(m.value("words").toList().isEmpty());
  }
}

TEST(AssessmentResultViewTest, WordsComeFromTheDetailElseFromTheRawXmlWithEasyScores) {
  SpeechAssessmentResult fromXml;
  fromXml.totalScore = 88;
  fromXml.rawXml = QString::fromUtf8(kAssessmentViewXml);
  const QVariantList words = view::panelResult(fromXml).value("words").toList();
  ASSERT_EQ(words.size(), 2);
  const QVariantMap hello = words[0].toMap();
  EXPECT_EQ(hello.value("content"), "hello");
  EXPECT_EQ(hello.value("score"), "88") << "64 on the easy curve";
  EXPECT_EQ(hello.value("syllable"), QString::fromUtf8("/hələʊ/"));
  const QVariantList phonemes = hello.value("phonemes").toList();
  ASSERT_EQ(phonemes.size(), 4);
  EXPECT_EQ(phonemes[1].toMap().value("label"), QString::fromUtf8("未发音"));
  EXPECT_EQ(phonemes[1].toMap().value("score"), "--");
  EXPECT_EQ(phonemes[1].toMap().value("color").value<QColor>(), view::kScoreLow);
  EXPECT_EQ(phonemes[2].toMap().value("score"), "60");
  EXPECT_EQ(phonemes[3].toMap().value("label"), "--");
  EXPECT_EQ(phonemes[3].toMap().value("color").value<QColor>(), view::kNoScore);
  const QVariantMap sam = words[1].toMap();
  EXPECT_EQ(sam.value("syllable"), "");
  EXPECT_TRUE(sam.value("phonemes").toList().isEmpty());

  SpeechAssessmentResult unreadable = fromXml;
  unreadable.rawXml = QStringLiteral("<read_sentence");
  EXPECT_TRUE(view::panelResult(unreadable).value("words").toList().isEmpty());

  // A detail wins over the XML, even one without words.
  SpeechAssessmentResult withDetail = fromXml;
  withDetail.detail = std::make_shared<AssessmentDetail>();
  EXPECT_TRUE(view::panelResult(withDetail).value("words").toList().isEmpty());
  auto one = std::make_shared<AssessmentDetail>();
  one->words = {{QStringLiteral("kite"), 59.5, QStringLiteral("/kaɪt/"), {}}};
  withDetail.detail = one;
  const QVariantList kite = view::panelResult(withDetail).value("words").toList();
  ASSERT_EQ(kite.size(), 1);
  EXPECT_EQ(kite[0].toMap().value("score"), "60");
}

TEST(AssessmentResultViewTest, PhonemeBandsCheckTheLabelFirstThenTheScore) {
  const struct {
    const char* label;
    std::optional<double> score;
    QColor color;
    const char* labelText;
    const char* scoreText;
  } cases[] = {
      {"未发音", std::nullopt, view::kScoreLow, "未发音", "--"},
      {"未发音", 95.0, view::kScoreLow, "未发音", "95"},
      {nullptr, std::nullopt, view::kNoScore, "--", "--"},
      {"很完美", 80.0, view::kScoreGood, "很完美", "80"},
      {"不错", 60.0, view::kScoreMiddle, "不错", "60"},
      {"需改进", 59.9, view::kScoreLow, "需改进", "60"},
  };
  for (const auto& c : cases) {
    const std::optional<QString> label = c.label ? std::optional(QString::fromUtf8(c.label)) : std::nullopt;
    const QVariantMap row = view::phonemeRows({{QStringLiteral("/a/"), c.score, label}}).at(0).toMap();
    EXPECT_EQ(row.value("color").value<QColor>(), c.color) << c.score.value_or(-1);
    EXPECT_EQ(row.value("label").toString(), QString::fromUtf8(c.labelText));
    EXPECT_EQ(row.value("score").toString(), c.scoreText);
    EXPECT_EQ(row.value("symbol").toString(), "/a/");
  }
}

TEST(AssessmentResultViewTest, PanelHeightIsLimitedByTheWindow) {
  EXPECT_DOUBLE_EQ(view::panelMaxHeight(500), 410);
  EXPECT_DOUBLE_EQ(view::panelMaxHeight(1000), 560);
}

}  // namespace
}  // namespace lk
