#pragma once
// One English word's detail as the app shows it: spelling (as the service
// spells it), transcription, meanings, audio, example sentence, word forms,
// picture, and the word cut into coloured letter groups with their sounds.
#include "shared/models/word_entry_dto.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace lk {

using WordDetailPhonicsSegment = WordEntrySegment;

struct WordDetail {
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
  std::vector<WordDetailPhonicsSegment> phonicsSegments;

  // Decodes the word forms and pairs letter groups with sounds. A wrongly
  // typed value inside a phonics element throws JsonReadError.
  static WordDetail fromDto(const WordDetailDto& dto);

  // `chinese`, else `oneLineChinese`, else "暂无释义" (nothing trimmed).
  QString displayMeaning() const;

  bool operator==(const WordDetail&) const = default;
  QString toString() const;
};

size_t qHash(const WordDetail& value, size_t seed = 0);

}  // namespace lk

Q_DECLARE_METATYPE(lk::WordDetail)
