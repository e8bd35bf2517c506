// The practice run records: the mode table, detail merging and resolution.
#include "features/vocabulary/domain/entities/free_practice_session.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

WordDetail sessionDetail(const QString& word, std::int64_t id, const QString& chinese = QStringLiteral("意思")) {
  WordDetail detail;
  detail.wordInfoId = id;
  detail.word = word;
  detail.chinese = chinese;
  return detail;
}

FreePracticeSessionParams placeholderSession(const QStringList& words) {
  FreePracticeSessionParams session;
  session.mode = PracticeModeType::listReview;
  session.wordBookId = 7;
  session.planId = 101;
  session.optionPool = {sessionDetail(QStringLiteral("pool"), 9)};
  for (const QString& word : words) session.words.push_back(practiceWordPlaceholder(word));
  return session;
}

TEST(PracticeModeTest, TilesComeInDisplayOrderNotIndexOrder) {
  const auto modes = PracticeMode::getAllModes();
  ASSERT_EQ(modes.size(), 8u);
  const std::vector<PracticeModeType> order{PracticeModeType::spelling,        PracticeModeType::listeningChoice,
                                            PracticeModeType::portableListening, PracticeModeType::dictation,
                                            PracticeModeType::enCnChoice,      PracticeModeType::cnEnChoice,
                                            PracticeModeType::followCompare,   PracticeModeType::listReview};
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(modes[i].type, order[i]) << i;
  EXPECT_EQ(modes[3].label, QStringLiteral("单词听写"));
  EXPECT_EQ(PracticeMode::forType(PracticeModeType::listReview).label, QStringLiteral("列表刷词"));
}

TEST(FreePracticeSessionTest, MergeWithNothingGivesTheSameSessionBack) {
  const FreePracticeSessionParams session = placeholderSession({QStringLiteral("Apple")});
  const FreePracticeSessionParams same = session.mergeDetails({}, {});
  EXPECT_EQ(same, session);
  // Nothing was rebuilt: the lists are the very same storage.
  EXPECT_EQ(same.words.constData(), session.words.constData());

  const FreePracticeSessionParams attempted = session.mergeDetails({}, {QStringLiteral("  Apple ")});
  EXPECT_NE(attempted.words.constData(), session.words.constData());
  EXPECT_EQ(attempted.words, session.words);
  EXPECT_EQ(attempted.resolvedDetailWords, QSet<QString>{QStringLiteral("apple")});
}

TEST(FreePracticeSessionTest, MergeMatchesNormalisedWordsAndKeepsEachSessionSpelling) {
  struct Case {
    const char* name;
    QStringList sessionWords;
    QString key;
    QString detailWord;
    QStringList expectedWords;  // the merged entries' words, all with the detail's id
  };
  const std::vector<Case> cases{
      {"key differs in case and spaces", {QStringLiteral("apple")}, QStringLiteral("  APPLE "), QStringLiteral("x"), {QStringLiteral("apple")}},
      {"capitals kept for a lower-case detail", {QStringLiteral("Apple")}, QStringLiteral("apple"), QStringLiteral("apple"), {QStringLiteral("Apple")}},
      {"matched by the detail's own word", {QStringLiteral("Cat")}, QStringLiteral("unrelated"), QStringLiteral("cat"), {QStringLiteral("Cat")}},
      {"two entries differing in case", {QStringLiteral("Dog"), QStringLiteral("dog")}, QStringLiteral("dog"), QStringLiteral("dog"), {QStringLiteral("Dog"), QStringLiteral("dog")}},
  };
  for (const Case& c : cases) {
    const FreePracticeSessionParams session = placeholderSession(c.sessionWords);
    const WordDetailMap details{{c.key, sessionDetail(c.detailWord, 42)}};
    const FreePracticeSessionParams merged = session.mergeDetails(details, {});
    ASSERT_EQ(merged.words.size(), c.expectedWords.size()) << c.name;
    for (qsizetype i = 0; i < merged.words.size(); ++i) {
      EXPECT_EQ(merged.words[i].word, c.expectedWords[i]) << c.name;
      EXPECT_EQ(merged.words[i].wordInfoId, 42) << c.name;
    }
    EXPECT_EQ(merged.mode, session.mode) << c.name;
    EXPECT_EQ(merged.optionPool, session.optionPool) << c.name;
    EXPECT_EQ(merged.planId, session.planId) << c.name;
    EXPECT_EQ(merged.wordBookId, session.wordBookId) << c.name;
  }
}

TEST(FreePracticeSessionTest, TheDetailsOwnWordWinsOverAnotherKeyAndUnmatchedDetailsStillResolve) {
  const FreePracticeSessionParams session = placeholderSession({QStringLiteral("sun"), QStringLiteral("moon")});
  // "sun" is entered under its key by the first detail, then replaced by the
  // second detail whose own word is "sun".
  const WordDetailMap details{{QStringLiteral("sun"), sessionDetail(QStringLiteral("star"), 1)},
                              {QStringLiteral("SUN"), sessionDetail(QStringLiteral("sun"), 2)},
                              {QStringLiteral("tree"), sessionDetail(QStringLiteral("tree"), 3)}};
  const FreePracticeSessionParams merged = session.mergeDetails(details, {QStringLiteral("Moon ")});
  EXPECT_EQ(merged.words[0].wordInfoId, 2);
  EXPECT_EQ(merged.words[0].word, QStringLiteral("sun"));
  EXPECT_FALSE(hasPracticeWordDetail(merged.words[1]));
  EXPECT_EQ(merged.resolvedDetailWords,
            (QSet<QString>{QStringLiteral("sun"), QStringLiteral("star"), QStringLiteral("tree"), QStringLiteral("moon")}));
  EXPECT_TRUE(merged.isDetailResolvedAt(1));  // looked up, nothing found
}

TEST(FreePracticeSessionTest, MergeDetailResolvesOneWord) {
  const FreePracticeSessionParams session = placeholderSession({QStringLiteral("Egg")});
  const FreePracticeSessionParams merged = session.mergeDetail(sessionDetail(QStringLiteral("egg"), 5));
  EXPECT_EQ(merged.words[0].word, QStringLiteral("Egg"));
  EXPECT_EQ(merged.words[0].wordInfoId, 5);
  EXPECT_EQ(merged.resolvedDetailWords, QSet<QString>{QStringLiteral("egg")});
}

TEST(FreePracticeSessionTest, IsDetailResolvedAt) {
  FreePracticeSessionParams session = placeholderSession({QStringLiteral("a"), QStringLiteral(" B "), QStringLiteral("c")});
  session.words[2].wordInfoId = 3;  // only an id: resolved
  session.resolvedDetailWords.insert(QStringLiteral("b"));
  struct Case {
    qsizetype index;
    bool resolved;
  };
  for (const Case& c : std::vector<Case>{{-1, false}, {0, false}, {1, true}, {2, true}, {3, false}})
    EXPECT_EQ(session.isDetailResolvedAt(c.index), c.resolved) << c.index;
}

TEST(FreePracticeSessionTest, AnyContentButTheWordCountsAsDetail) {
  EXPECT_FALSE(hasPracticeWordDetail(practiceWordPlaceholder(QStringLiteral("word"))));
  WordDetail tenses = practiceWordPlaceholder(QStringLiteral("word"));
  tenses.tenses = QStringList{QStringLiteral("words")};
  EXPECT_TRUE(hasPracticeWordDetail(tenses));
  WordDetail sentenceAudio = practiceWordPlaceholder(QStringLiteral("word"));
  sentenceAudio.sampleAudioUrl = QStringLiteral("http://x/a.wav");
  EXPECT_TRUE(hasPracticeWordDetail(sentenceAudio));
}

}  // namespace
}  // namespace lk
