// The options of a choice question with a seeded random source.
#include "features/vocabulary/domain/entities/free_practice_session.h"
#include "features/vocabulary/domain/usecases/build_free_practice_options.h"

#include <QSet>

#include <gtest/gtest.h>

#include <random>

namespace lk {
namespace {

WordDetail optionWord(qint64 id, const QString& word, const QString& chinese, const QString& oneLine = {}) {
  WordDetail d;
  d.wordInfoId = id;
  d.word = word;
  d.chinese = chinese;
  d.oneLineChinese = oneLine;
  return d;
}

BuildFreePracticeOptions::RandomIndex seededOptionSource(unsigned seed) {
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine](std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(*engine); };
}

QStringList optionWords(const QList<WordDetail>& options) {
  QStringList words;
  for (const WordDetail& d : options) words << d.word;
  return words;
}

const WordDetail kTarget = optionWord(1, QStringLiteral("apple"), QStringLiteral("n. 苹果"));

TEST(BuildFreePracticeOptionsTest, WhichCandidatesMayStandBesideTheTarget) {
  struct Case {
    const char* name;
    PracticeModeType mode;
    QList<WordDetail> candidates;
    QSet<QString> expectedDistractors;
  };
  const QList<WordDetail> plain{optionWord(2, "cat", "n. 猫"), optionWord(3, "dog", "n. 狗"),
                                optionWord(4, "egg", "n. 蛋")};
  const std::vector<Case> cases{
      {"the target itself and a same-id entry spelled otherwise stay out", PracticeModeType::enCnChoice,
       QList<WordDetail>{kTarget, optionWord(1, "Apple", "苹果(另)")} + plain, {"cat", "dog", "egg"}},
      {"with an id of 0 the spelling decides", PracticeModeType::enCnChoice,
       QList<WordDetail>{optionWord(0, "apple", "另一个义")} + plain, {"cat", "dog", "egg"}},
      {"different ids spelled alike are different words", PracticeModeType::enCnChoice,
       QList<WordDetail>{optionWord(9, "apple", "n. 苹果树"), plain[0], plain[1]}, {"apple", "cat", "dog"}},
      {"one candidate per label, the first wins; the target's label is taken", PracticeModeType::enCnChoice,
       QList<WordDetail>{optionWord(5, "pear", "n. 苹果"), plain[0], optionWord(6, "kitty", "n. 猫"), plain[1],
                         plain[2]},
       {"cat", "dog", "egg"}},
      {"an empty meaning falls back to the one-line meaning", PracticeModeType::listeningChoice,
       QList<WordDetail>{optionWord(7, "kite", "", "风筝"), plain[0], plain[1]}, {"kite", "cat", "dog"}},
      {"placeholders are candidates of Chinese to English only", PracticeModeType::cnEnChoice,
       QList<WordDetail>{practiceWordPlaceholder("moon"), plain[0], plain[1]}, {"moon", "cat", "dog"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QList<WordDetail> options = BuildFreePracticeOptions(seededOptionSource(7))(c.candidates, kTarget, c.mode, {});
    ASSERT_EQ(options.size(), 4);
    QSet<QString> labels;
    for (const WordDetail& d : options) labels.insert(choiceOptionLabel(c.mode, d));
    EXPECT_EQ(labels.size(), 4);
    QSet<QString> distractors;
    bool targetSeen = false;
    for (const WordDetail& d : options) {
      if (!targetSeen && d == kTarget) {
        targetSeen = true;
        continue;
      }
      distractors.insert(d.word);
    }
    EXPECT_TRUE(targetSeen);
    EXPECT_EQ(distractors, c.expectedDistractors);
  }
  // A placeholder has no meaning: in the meaning modes it is no candidate.
  EXPECT_THROW(BuildFreePracticeOptions(seededOptionSource(1))(
                   {practiceWordPlaceholder("moon"), plain[0], plain[1]}, kTarget, PracticeModeType::enCnChoice, {}),
               FreePracticeOptionsError);
}

TEST(BuildFreePracticeOptionsTest, FreshDistractorsComeBeforeTheOnesOfTheQuestionBefore) {
  const QList<WordDetail> candidates{optionWord(2, "cat", "n. 猫"), optionWord(3, "dog", "n. 狗"),
                                     optionWord(4, "egg", "n. 蛋"), optionWord(5, "hat", "n. 帽子"),
                                     optionWord(6, "bed", "n. 床")};
  for (unsigned seed = 0; seed < 20; ++seed) {
    const BuildFreePracticeOptions build(seededOptionSource(seed));
    // Three fresh ones: none of the previous distractors.
    const QStringList three = optionWords(build(candidates, kTarget, PracticeModeType::enCnChoice, {"cat", "dog"}));
    EXPECT_FALSE(three.contains("cat") || three.contains("dog")) << seed;
    // Two fresh ones: one previous distractor fills the third place.
    const QStringList two = optionWords(build(candidates, kTarget, PracticeModeType::enCnChoice, {"cat", "dog", "egg"}));
    EXPECT_TRUE(two.contains("hat") && two.contains("bed")) << seed;
    EXPECT_EQ(int(two.contains("cat")) + int(two.contains("dog")) + int(two.contains("egg")), 1) << seed;
  }
  // Exactly three usable ones are offered even when all were used before.
  const QStringList onlyThree = optionWords(BuildFreePracticeOptions(seededOptionSource(3))(
      candidates.mid(0, 3), kTarget, PracticeModeType::enCnChoice, {"cat", "dog", "egg"}));
  EXPECT_EQ(QSet<QString>(onlyThree.begin(), onlyThree.end()), (QSet<QString>{"apple", "cat", "dog", "egg"}));
}

TEST(BuildFreePracticeOptionsTest, ItsFailures) {
  const QList<WordDetail> candidates{optionWord(2, "cat", "n. 猫"), optionWord(3, "dog", "n. 狗"),
                                     optionWord(4, "egg", "n. 蛋")};
  const BuildFreePracticeOptions build(seededOptionSource(1));
  EXPECT_THROW(build(candidates, kTarget, PracticeModeType::spelling, {}), std::invalid_argument);
  EXPECT_THROW(build(candidates, optionWord(8, "zorb", ""), PracticeModeType::enCnChoice, {}),
               FreePracticeOptionsError);
  // Two distinct labels besides the target's: too few.
  EXPECT_THROW(build({candidates[0], candidates[1], optionWord(5, "kitty", "n. 猫"), optionWord(6, "x", "")}, kTarget,
                     PracticeModeType::enCnChoice, {}),
               FreePracticeOptionsError);
}

}  // namespace
}  // namespace lk
