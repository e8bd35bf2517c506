#pragma once
// The daily word model of the learning screens: a day's list, its words with
// their phonics segments, and the kind of list (new or review words).
#include "shared/models/word_entry_dto.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace lk {

using WordPhonicsSegment = WordEntrySegment;

enum class WordStudyType { newWords, reviewWords };
// 1 for new words, 2 for review words: the value the service takes.
inline int wordStudyTypeValue(WordStudyType type) { return type == WordStudyType::newWords ? 1 : 2; }

struct StudyWord {
  std::int64_t wordInfoId = 0;
  QString word;
  QString phonetic;
  QString chinese;
  QString oneLineChinese;
  QString audioUrl;
  QString sample;
  QString sampleChinese;
  QString sampleAudioUrl;
  QStringList tenses;
  QString photoUrl;
  std::vector<WordPhonicsSegment> phonicsSegments;

  // Decodes the word forms and pairs the letter groups with their sounds;
  // a wrongly typed value inside a phonics element throws JsonReadError.
  static StudyWord fromDto(const DailyWordDto& dto);

  // `word` trimmed, or "暂无单词".
  QString displayWord() const;
  // `chinese` trimmed, else `oneLineChinese` trimmed, else "暂无释义".
  QString displayMeaning() const;

  bool operator==(const StudyWord&) const = default;
  QString toString() const;
};

struct DailyWordList {
  int planId = 0;
  QString date;
  std::vector<StudyWord> words;

  bool operator==(const DailyWordList&) const = default;
  QString toString() const;
};

size_t qHash(const StudyWord& value, size_t seed = 0);
size_t qHash(const DailyWordList& value, size_t seed = 0);

}  // namespace lk
