// The thirteen keys of a word as the service sends it (daily lists and word
// details alike): the lenient phonics lists, letter groups paired with their
// sounds, normalised sounds, word forms, and the display texts.
#include <gtest/gtest.h>

#include "features/vocabulary/domain/entities/daily_word.h"
#include "features/word_detail/domain/entities/word_detail.h"
#include "shared/models/word_entry_dto.h"

namespace lk {
namespace {

WordEntryDto readEntry(const Json& json) { return WordEntryDto::fromJson(JsonReader(json)); }

TEST(WordEntryTest, PhonicsListsComeAsTextOrArrayUnderEitherSpelling) {
  const Json array = Json::array({{{"letterWord", "c"}}});
  struct Case {
    const char* name;
    Json json;
    QString phonicWords;
  };
  const Case cases[] = {
      {"text kept verbatim", {{"phonicWords", "[ {\"x\": 1} ]"}}, QStringLiteral("[ {\"x\": 1} ]")},
      {"array kept as its JSON text", {{"phonicWords", array}}, QStringLiteral(R"([{"letterWord":"c"}])")},
      {"object becomes empty", {{"phonicWords", Json::object()}}, QString()},
      {"number becomes empty, without the fallback", {{"phonicWords", 3}, {"phonic_words", "x"}}, QString()},
      {"snake case when missing", {{"phonic_words", array}}, QStringLiteral(R"([{"letterWord":"c"}])")},
      {"snake case when null", {{"phonicWords", nullptr}, {"phonic_words", "y"}}, QStringLiteral("y")},
      {"an empty text wins over snake case", {{"phonicWords", ""}, {"phonic_words", "y"}}, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readEntry(c.json).phonicWords, c.phonicWords);
  }
  EXPECT_EQ(readEntry({{"phonics_words", "z"}}).phonicsWords, QStringLiteral("z"));
  // The same answer as text and as an array pairs to the same segments.
  const Json groups = Json::array({{{"letterWord", "c"}, {"color", "#112233"}}, {{"letterWord", "at"}}});
  const auto asText = StudyWord::fromDto(readEntry({{"word", "cat"}, {"phonicsWords", groups.dump()}}));
  const auto asArray = StudyWord::fromDto(readEntry({{"word", "cat"}, {"phonicsWords", groups}}));
  EXPECT_EQ(asText, asArray);
  EXPECT_EQ(asText.phonicsSegments.size(), 2u);
}

TEST(WordEntryTest, ReadingIsLenientOnlyAboutMissingValues) {
  const WordEntryDto empty = readEntry(Json::object());
  EXPECT_EQ(empty, WordEntryDto{});
  EXPECT_EQ(readEntry({{"wordInfoId", 9000000000.0}}).wordInfoId, 9000000000LL);
  EXPECT_EQ(readEntry({{"wordInfoId", 12.9}}).wordInfoId, 12);
  for (const Json& bad : {Json{{"wordInfoId", "12"}}, Json{{"word", 1}}, Json{{"tenses", Json::array({"a"})}},
                          Json::array()}) {
    SCOPED_TRACE(bad.dump());
    EXPECT_THROW(readEntry(bad), JsonReadError);
  }
  // Written back under the same thirteen keys in order.
  const Json written = readEntry({{"word", "a"}, {"phonicsWords", Json::array()}}).toJson();
  std::vector<std::string> keys;
  for (const auto& item : written.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"wordInfoId", "word", "phonetic", "chinese", "oneLineChinese", "audio",
                                            "sample", "sampleChinese", "sampleAudio", "tenses", "photoUrl",
                                            "phonicWords", "phonicsWords"}));
  EXPECT_EQ(written["phonicsWords"], "[]");
}

TEST(WordEntryTest, PhoneticElementsAreNormalised) {
  const std::pair<const char*, const char*> cases[] = {
      {"/ʃ/", "ʃ"}, {"  /eɪ2/  ", "eɪ"}, {"/ə/1", "ə/"}, {"//k//", "k"}, {"12", ""}, {" a 3 ", "a"}, {"", ""},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(wordEntry::normalizePhoneticElement(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(WordEntryTest, LetterGroupsArePairedWithTheSoundsAtTheirPosition) {
  const QString sounds = QStringLiteral(R"([{"phoneticElement":"/k/","audioUrl":" http://a/1.mp3 "},
                                           {"phoneticElement":"/æ1/","elementMapping":"a","audioUrl":"http://a/2.mp3"},
                                           {"phoneticElement":"/t/"}])");
  const QString three = QStringLiteral(R"([{"letterWord":"c","groupType":"consonant","color":"3A86FF"},
                                          {"letterWord":"a","color":"#F25C54"},{"letterWord":"t"}])");
  const QString two = QStringLiteral(R"([{"letterWord":"c"},{"letterWord":"at"}])");
  const QString twoSounds = QStringLiteral(R"([{"phoneticElement":"/k/"},{"phoneticElement":"æ"}])");

  const auto paired = wordEntry::pairSegments(sounds, three);
  ASSERT_EQ(paired.size(), 3u);
  EXPECT_EQ(paired[0], (WordEntrySegment{"c", "consonant", "3A86FF", "k", "http://a/1.mp3"}));
  EXPECT_EQ(paired[1], (WordEntrySegment{"a", "", "#F25C54", QString::fromUtf8("æ"), "http://a/2.mp3"}));

  // Three groups, two sounds: the third has neither sound nor audio.
  const auto short3 = wordEntry::pairSegments(twoSounds, three);
  ASSERT_EQ(short3.size(), 3u);
  EXPECT_EQ(short3[2].phoneticElement, QString());
  EXPECT_EQ(short3[2].audioUrl, QString());
  // Two groups, three sounds: the extra sound is dropped.
  EXPECT_EQ(wordEntry::pairSegments(sounds, two).size(), 2u);
  // No groups, no segments.
  EXPECT_TRUE(wordEntry::pairSegments(sounds, QString()).empty());
  // Malformed text or a list of another kind pairs to nothing, elements that are not objects are skipped.
  EXPECT_TRUE(wordEntry::pairSegments(sounds, QStringLiteral("[{")).empty());
  EXPECT_TRUE(wordEntry::pairSegments(sounds, QStringLiteral(R"({"letterWord":"c"})")).empty());
  EXPECT_EQ(wordEntry::pairSegments(QString(), QStringLiteral(R"([1,{"letterWord":"c"},"x"])")).size(), 1u);
  // A wrongly typed value inside a well-formed element fails, also in a sound past the last group.
  EXPECT_THROW(wordEntry::pairSegments(QString(), QStringLiteral(R"([{"letterWord":1}])")), JsonReadError);
  EXPECT_THROW(wordEntry::pairSegments(QStringLiteral(R"([{},{},{"audioUrl":2}])"), two), JsonReadError);
}

TEST(WordEntryTest, WordFormsKeepTheirTextElements) {
  EXPECT_EQ(wordEntry::decodeStringList(QStringLiteral(R"(["went", 3, "gone"])")),
            (QStringList{QStringLiteral("went"), QStringLiteral("gone")}));
  for (const QString& nothing : {QString(), QStringLiteral("  "), QStringLiteral("went"), QStringLiteral(R"({"a":1})")})
    EXPECT_TRUE(wordEntry::decodeStringList(nothing).isEmpty()) << nothing.toStdString();
}

TEST(WordEntryTest, DisplayTextsOfTheTwoModels) {
  StudyWord study;
  study.word = QStringLiteral("  ");
  study.chinese = QStringLiteral(" \n");
  study.oneLineChinese = QStringLiteral(" 苹果 ");
  EXPECT_EQ(study.displayWord(), QStringLiteral("暂无单词"));
  EXPECT_EQ(study.displayMeaning(), QStringLiteral("苹果"));
  study.oneLineChinese.clear();
  EXPECT_EQ(study.displayMeaning(), QStringLiteral("暂无释义"));

  // The detail's meaning is not trimmed: a blank meaning is still a meaning.
  WordDetail detail;
  EXPECT_EQ(detail.displayMeaning(), QStringLiteral("暂无释义"));
  detail.oneLineChinese = QStringLiteral("苹果");
  EXPECT_EQ(detail.displayMeaning(), QStringLiteral("苹果"));
  detail.chinese = QStringLiteral(" ");
  EXPECT_EQ(detail.displayMeaning(), QStringLiteral(" "));
}

}  // namespace
}  // namespace lk
