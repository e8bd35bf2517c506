// The result XML parser, the phoneme curve and the difficulty mapping.
#include "features/reading/data/services/reading_assessment_parser.h"
#include "features/reading/domain/entities/reading_assessment_display.h"
#include "features/speech_assessment/data/services/assessment_xml_parser.h"

#include "core/utils/number_text.h"
#include "core/utils/process_memory.h"
#include "tests/support/test_helpers.h"


#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

namespace lk {
namespace {

using assessment_difficulty::score;

TEST(AssessmentDifficultyTest, ScoreTable) {
  const struct {
    double raw, easy, medium, hard;
  } rows[] = {
      {0, 0, 0, 0},          {-5, 0, 0, 0},         {1, 46.0, 23.5, 1},    {25, 70.0, 47.5, 25},
      {36, 76.0, 56.0, 36},  {64, 88.0, 76.0, 64},  {81, 94.0, 87.5, 81},  {100, 100.0, 100.0, 100},
      {130, 100.0, 100.0, 100}, {0.01, 40.6, 20.3, 0.01}, {63.37, 87.8, 75.6, 63.37},
  };
  for (const auto& r : rows) {
    EXPECT_DOUBLE_EQ(score(AssessmentDifficulty::easy, r.raw), r.easy) << r.raw;
    EXPECT_DOUBLE_EQ(score(AssessmentDifficulty::medium, r.raw), r.medium) << r.raw;
    EXPECT_DOUBLE_EQ(score(AssessmentDifficulty::hard, r.raw), r.hard) << r.raw;
  }
  for (const double bad : {std::nan(""), double(INFINITY), -double(INFINITY)})
    for (const auto d : {AssessmentDifficulty::easy, AssessmentDifficulty::medium, AssessmentDifficulty::hard})
      EXPECT_EQ(score(d, bad), 0);
}

TEST(AssessmentDifficultyTest, OneDecimalRoundsHalvesUpFromTheExactValue) {
  const std::pair<double, double> cases[] = {{76.25, 76.3}, {76.24, 76.2}, {0.05, 0.1},  {1.05, 1.1},
                                             {76.35, 76.3}, {99.95, 100.0}, {-2.25, -2.3}, {20.305, 20.3}};
  for (const auto& [in, out] : cases) EXPECT_EQ(roundToOneDecimal(in), out) << in;
}

TEST(AssessmentDifficultyTest, NamesAndLabels) {
  EXPECT_EQ(assessment_difficulty::fromName("medium"), AssessmentDifficulty::medium);
  EXPECT_EQ(assessment_difficulty::fromName("Medium"), std::nullopt);
  SpeechAssessmentResult fresh;
  fresh.totalScore = 64;
  fresh.detail = std::make_shared<AssessmentDetail>();
  EXPECT_EQ(reading_assessment_display::scoreLabel(fresh, AssessmentDifficulty::medium), "76");
  EXPECT_EQ(reading_assessment_display::displayedTotal(fresh, AssessmentDifficulty::easy), 88.0);
  SpeechAssessmentResult history;
  history.totalScore = 87.5;
  EXPECT_TRUE(reading_assessment_display::isLegacyScore(history));
  EXPECT_EQ(reading_assessment_display::scoreLabel(history, AssessmentDifficulty::hard), "历史 88");
}

TEST(AssessmentXmlParserTest, PhonemeCurveAndVerdicts) {
  const struct {
    std::optional<double> gwpp;
    const char* dp;
    std::optional<double> score;
    const char* label;
  } cases[] = {
      {0, nullptr, 97.0, "很完美"},     {2.5, nullptr, 97.0, "很完美"},  {-0.2, nullptr, 95.3, "很完美"},
      {-1, nullptr, 80.3, "很完美"},    {-1.02, nullptr, 79.9, "不错"},  {-2.3, nullptr, 60.3, "不错"},
      {-2.33, nullptr, 59.9, "需改进"}, {-5, nullptr, 33.3, "需改进"},   {-10, nullptr, 11.1, "需改进"},
      {-18, nullptr, 1.9, "需改进"},    {-18.01, nullptr, 0.0, "需改进"}, {-3, "16", {}, "未发音"},
      {{}, nullptr, {}, nullptr},       {-3, "0", 51.7, "需改进"},
  };
  for (const auto& c : cases) {
    const std::optional<QString> dp = c.dp ? std::optional<QString>(c.dp) : std::nullopt;
    const auto value = AssessmentXmlParser::gwppToScore(c.gwpp, dp);
    EXPECT_EQ(value, c.score) << c.gwpp.value_or(-999);
    const auto label = AssessmentXmlParser::judgment(value, dp);
    EXPECT_EQ(label, c.label ? std::optional<QString>(QString::fromUtf8(c.label)) : std::nullopt);
  }
}

const char* kResult = R"(<?xml version="1.0" encoding="utf-8"?>
<xml_result><read_sentence lan="en" type="study">
  <rec_paper>
    <read_sentence content="&quot;Hello,&quot; said Tom &amp; Mia." total_score="80.5" accuracy_score="90"
                   fluency_score="70" is_rejected="false">
      <sentence content="hello said tom and mia">
        <word content="hello" total_score="64">
          <syll content="hə"><phone content="h" gwpp="-0.2"/><phone content="ə" dp_message="16" gwpp="-3"/></syll>
          <syll content=" ˈlə ʊ "><phone content="l" gwpp="2.5"/><phone content="" gwpp="-1"/><phone content="əʊ"/></syll>
          <syll content=""/>
        </word>
        <word content="" total_score="50"/>
        <word content="said"/>
      </sentence>
    </read_sentence>
  </rec_paper>
</read_sentence></xml_result>)";

TEST(AssessmentXmlParserTest, AResultWithQuotationMarksInItsTextParses) {
  const auto detail = AssessmentXmlParser::parse(kResult, AssessmentDifficulty::medium);
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->content, "\"Hello,\" said Tom & Mia.");
  EXPECT_EQ(detail->totalScore, score(AssessmentDifficulty::medium, 80.5));
  EXPECT_EQ(detail->accuracyScore, score(AssessmentDifficulty::medium, 90));
  EXPECT_EQ(detail->integrityScore, std::nullopt);
  ASSERT_EQ(detail->words.size(), 2u);
  const WordAssessment& hello = detail->words[0];
  EXPECT_EQ(hello.score, 76.0);
  EXPECT_EQ(hello.syllableText, "/həˈləʊ/");
  ASSERT_EQ(hello.phonemes.size(), 4u);
  EXPECT_EQ(hello.phonemes[0], (PhonemeAssessment{"/h/", 95.3, "很完美"}));
  EXPECT_EQ(hello.phonemes[1], (PhonemeAssessment{"/ə/", std::nullopt, "未发音"}));
  EXPECT_EQ(hello.phonemes[2], (PhonemeAssessment{"/l/", 97.0, "很完美"}));
  EXPECT_EQ(hello.phonemes[3], (PhonemeAssessment{"/əʊ/", std::nullopt, std::nullopt}));
  EXPECT_EQ(detail->words[1].content, "said");
  EXPECT_EQ(detail->words[1].score, 0);
  EXPECT_EQ(detail->words[1].syllableText, std::nullopt);
}

TEST(AssessmentXmlParserTest, AWholeDocumentDeliveredEscapedParsesLikeTheText) {
  QString escaped = QString::fromUtf8(kResult);
  escaped.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
  escaped.replace(u'"', QStringLiteral("&quot;"));
  const auto plain = AssessmentXmlParser::parse(kResult);
  const auto decoded = AssessmentXmlParser::parse(escaped);
  ASSERT_TRUE(plain && decoded);
  EXPECT_EQ(*decoded, *plain);
  EXPECT_FALSE(AssessmentXmlParser::parse(QStringLiteral("&lt;read_word total_score=&quot;1&quot;")));
}

TEST(AssessmentXmlParserTest, TheNodeAndTheAcceptanceCheck) {
  const auto parse = [](const char* xml, bool accepted = false) {
    return AssessmentXmlParser::parse(QString::fromUtf8(xml), AssessmentDifficulty::hard, accepted);
  };
  // read_word, then read_chapter, then read_sentence; the first with a total wins.
  auto d = parse(R"(<r><read_sentence content="s"><read_chapter content="c" total_score="70"/></read_sentence></r>)");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->content, "c");
  d = parse(R"(<r><read_sentence total_score="10"/><read_word content="w" total_score="20"/></r>)");
  EXPECT_EQ(d->content, "w");
  d = parse(R"(<r><read_sentence><word content="a"/><word content="b"/></read_sentence></r>)");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->totalScore, 0);
  EXPECT_EQ(d->content, "a b");
  EXPECT_FALSE(parse(R"(<r><read_sentence><word content="a"/></read_sentence></r>)", true));

  const std::pair<const char*, bool> acceptance[] = {
      {R"(<read_word total_score="50" is_rejected=" TRUE "/>)", false}, {R"(<read_word total_score="50" is_rejected="1"/>)", false},
      {R"(<read_word total_score="100.5"/>)", false},                   {R"(<read_word total_score="-1"/>)", false},
      {R"(<read_word total_score="abc"/>)", false},                     {R"(<read_word total_score="100" is_rejected="0"/>)", true},
      {R"(<read_word total_score="0"/>)", true},
  };
  for (const auto& [xml, ok] : acceptance) {
    EXPECT_EQ(parse(xml, true) != nullptr, ok) << xml;
    EXPECT_TRUE(parse(xml, false)) << xml;
  }
  for (const char* broken : {"", "<r>", "not xml", "<r><word content=\"a\"/></r>", "<a></b>"})
    EXPECT_FALSE(parse(broken)) << broken;
}

TEST(AssessmentXmlParserTest, PayloadsCarryBase64OrPlainXml) {
  const QByteArray xml = R"(<read_word content="hi" total_score="36"/>)";
  const Json base64 = {{"data", {{"data", xml.toBase64().toStdString()}}}};
  const Json plain = {{"data", {{"data", xml.toStdString()}}}};
  ASSERT_TRUE(AssessmentXmlParser::parseFromPayload(base64));
  EXPECT_EQ(AssessmentXmlParser::parseFromPayload(base64)->totalScore, 76.0);  // easy by default
  ASSERT_TRUE(AssessmentXmlParser::parseFromPayload(plain));
  EXPECT_EQ(AssessmentXmlParser::parseFromPayload(plain)->content, "hi");
  for (const char* bad : {R"({"data":{"data":""}})", R"({"data":"x"})", R"({"data":{"data":3}})", R"([])", R"({})"})
    EXPECT_FALSE(AssessmentXmlParser::parseFromPayload(Json::parse(bad))) << bad;
}

// Shapes that made the old parser walk the document again for every element:
// each one finishes well within the bound, or is refused.
TEST(AssessmentXmlParserTest, HostileShapesFinishQuicklyOrAreRefused) {
  const auto repeated = [](const QString& piece, qsizetype times) { return piece.repeated(times); };
  const QString open = QStringLiteral(R"(<xml_result><read_sentence content="x" total_score="50">)");
  const QString close = QStringLiteral("</read_sentence></xml_result>");
  const QString word = QStringLiteral(R"(<word content="w" total_score="60"><syll content="s">)");
  const QString wordEnd = QStringLiteral("</syll></word>");
  const QString phone = QStringLiteral(R"(<phone content="p" gwpp="-1"/>)");
  const qsizetype levels = 2200;  // nested: about 150 KB
  struct Case {
    const char* name;
    QString xml;
    std::size_t words;  // 0: refused
  };
  const std::vector<Case> cases{
      {"words and syllables nested", open + repeated(word, levels) + phone + repeated(wordEnd, levels) + close,
       std::size_t(levels)},
      {"words side by side", open + repeated(word + phone + wordEnd, levels) + close, std::size_t(levels)},
      {"more elements than allowed", open + repeated(QStringLiteral("<a/>"), 40000) + close, 0},
      {"elements nested past the allowed count", open + repeated(QStringLiteral("<a>"), 100000) +
                                                      repeated(QStringLiteral("</a>"), 100000) + close, 0},
      {"longer than allowed",
       open + QStringLiteral(R"(<word content=")") + QString(AssessmentXmlParser::kMaxDocumentChars, u'x') +
           QStringLiteral(R"("/>)") + close,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Processor time, so that a busy machine counts less against the parser (its shared caches
    // still do: 1.2 s was seen for 700,000 characters with every core busy). A shape that blows
    // up takes minutes.
    const std::clock_t start = std::clock();
    const auto detail = AssessmentXmlParser::parse(c.xml, AssessmentDifficulty::hard, true);
    EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 3.0) << c.xml.size() << " characters";
    if (c.words == 0) {
      EXPECT_FALSE(detail);
      continue;
    }
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->words.size(), c.words);
    // Each syllable and phone counts once, for the innermost word around it.
    EXPECT_EQ(detail->words.front().syllableText, "/s/");
    EXPECT_EQ(detail->words.back().syllableText, "/s/");
    EXPECT_EQ(detail->words.back().phonemes.size(), 1u);
  }
}

// Entities a document declares for itself multiply a small document into
// gigabytes of text: any document with a type declaration is refused at it.
TEST(AssessmentXmlParserTest, DocumentsDeclaringEntitiesAreRefusedWithinBounds) {
  const QString words = QStringLiteral(R"(<word content="&e;" total_score="60"/>)").repeated(3000);
  const QString body =
      QStringLiteral(R"(<read_sentence content="x" total_score="50">)") + words + QStringLiteral("</read_sentence>");
  // Each ten of the one before: 4,000 characters.
  const QString nested =
      QStringLiteral(R"(<!ENTITY a "%1"><!ENTITY b "%2"><!ENTITY c "%3"><!ENTITY e "&c;">)")
          .arg(QString(40, u'a'), QStringLiteral("&a;").repeated(10), QStringLiteral("&b;").repeated(10));
  const struct {
    const char* name;
    QString xml;
  } cases[] = {
      {"one internal entity of 4,000 characters in every word",
       QStringLiteral(R"(<?xml version="1.0"?><!DOCTYPE r [<!ENTITY e "%1">]>)").arg(QString(4000, u'x')) + body},
      {"nested entities", QStringLiteral("<!DOCTYPE r [%1]>").arg(nested) + body},
      {"an external entity", QStringLiteral(R"(<!DOCTYPE r [<!ENTITY e SYSTEM "file:///etc/passwd">]>)") +
                                 QStringLiteral(R"(<read_word content="w" total_score="50">&e;</read_word>)")},
      {"a parameter entity", QStringLiteral(R"(<!DOCTYPE r [<!ENTITY % p "<!ENTITY e 'x'>"> %p;]>)") + body},
      {"a type declaration alone", QStringLiteral("<!DOCTYPE r>") + QStringLiteral(R"(<read_word total_score="50"/>)")},
      {"a declaration in a document escaped as a whole",
       QStringLiteral(
           R"(&lt;!DOCTYPE r [&lt;!ENTITY e "x"&gt;]&gt;&lt;read_word content="&amp;e;" total_score="50"/&gt;)")},
      {"an undeclared entity", QStringLiteral(R"(<read_word content="&e;" total_score="50"/>)")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const long peakBefore = peakResidentMemoryKb();
    const std::clock_t start = std::clock();
    for (const auto difficulty : {AssessmentDifficulty::easy, AssessmentDifficulty::hard})
      EXPECT_FALSE(AssessmentXmlParser::parse(c.xml, difficulty, difficulty == AssessmentDifficulty::hard));
    EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 0.5);
    EXPECT_LT(peakResidentMemoryKb() - peakBefore, 32 * 1024) << "KiB more at the peak";
  }
}

// Each decoded once, in attributes of the node and of a word alike.
TEST(AssessmentXmlParserTest, PredefinedEntitiesAndCharacterReferencesDecode) {
  const std::pair<const char*, const char*> cases[] = {
      {"&lt;", "<"},
      {"&gt;", ">"},
      {"&amp;", "&"},
      {"&quot;", "\""},
      {"&apos;", "'"},
      {"&#65;", "A"},
      {"&#x4e2d;", "中"},
      {"&#x1F600;", "\xF0\x9F\x98\x80"},
      {"Tom &amp;amp; Mia", "Tom &amp; Mia"},
  };
  for (const auto& [written, meant] : cases) {
    const QString xml = QStringLiteral(R"(<read_word content="%1" total_score="50"><word content="%1"/></read_word>)")
                            .arg(QString::fromUtf8(written));
    const auto detail = AssessmentXmlParser::parse(xml);
    ASSERT_TRUE(detail) << written;
    EXPECT_EQ(detail->content, QString::fromUtf8(meant)) << written;
    ASSERT_EQ(detail->words.size(), 1u) << written;
    EXPECT_EQ(detail->words[0].content, QString::fromUtf8(meant)) << written;
  }
}

TEST(ReadingAssessmentParserTest, EveryResultIsParsedOffTheUiThread) {
  EXPECT_FALSE(test::await(ReadingAssessmentParser::parseOffUiThread(std::nullopt)));
  EXPECT_FALSE(test::await(ReadingAssessmentParser::parseOffUiThread(QString())));

  const QString small = QString::fromUtf8(kResult);
  QString large = small;
  large.insert(large.indexOf(QStringLiteral("<word")),
               QStringLiteral(R"(<word content="w"><syll content="s"/></word>)").repeated(2000));
  for (const QString& xml : {small, large}) {
    auto later = ReadingAssessmentParser::parseOffUiThread(xml);
    EXPECT_FALSE(later.isReady()) << "goes to the thread pool at " << xml.size() << " characters";
    const auto result = test::await(std::move(later));
    ASSERT_TRUE(result && result->detail);
    EXPECT_EQ(*result->detail, *ReadingAssessmentParser::parse(xml)->detail);
  }
  EXPECT_EQ(ReadingAssessmentParser::parse(large)->detail->words.size(), 2002u);
}

TEST(ReadingAssessmentParserTest, RawScoresOfAnAcceptedResultOnly) {
  EXPECT_FALSE(ReadingAssessmentParser::parse(std::nullopt));
  EXPECT_FALSE(ReadingAssessmentParser::parse(QString()));
  EXPECT_FALSE(ReadingAssessmentParser::parse(QStringLiteral(R"(<read_word content="a"/>)")));
  const auto result = ReadingAssessmentParser::parse(QString::fromUtf8(kResult));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->totalScore, 80.5);
  EXPECT_EQ(result->accuracyScore, 90.0);
  EXPECT_EQ(result->fluencyScore, 70.0);
  EXPECT_EQ(result->rawXml, QString::fromUtf8(kResult));
  ASSERT_TRUE(result->detail);
  EXPECT_EQ(result->detail->words[0].score, 64.0);
  SpeechAssessmentResult copy = *result;
  EXPECT_EQ(copy, *result);
  copy.detail = std::make_shared<AssessmentDetail>(*result->detail);  // same content, another object
  EXPECT_NE(copy, *result);
  EXPECT_TRUE(result->toString().startsWith("SpeechAssessmentResult(totalScore: 80.5, accuracyScore: 90.0"));
}

}  // namespace
}  // namespace lk
