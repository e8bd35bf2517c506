#include "features/vocabulary/domain/entities/daily_word.h"

#include "features/bookshelf/domain/entities/text_form.h"

#include <QHash>

namespace lk {

StudyWord StudyWord::fromDto(const DailyWordDto& dto) {
  StudyWord out;
  out.wordInfoId = dto.wordInfoId;
  out.word = dto.word;
  out.phonetic = dto.phonetic;
  out.chinese = dto.chinese;
  out.oneLineChinese = dto.oneLineChinese;
  out.audioUrl = dto.audio;
  out.sample = dto.sample;
  out.sampleChinese = dto.sampleChinese;
  out.sampleAudioUrl = dto.sampleAudio;
  out.tenses = wordEntry::decodeStringList(dto.tenses);
  out.photoUrl = dto.photoUrl;
  out.phonicsSegments = wordEntry::pairSegments(dto.phonicWords, dto.phonicsWords);
  return out;
}

QString StudyWord::displayWord() const {
  const QString trimmed = word.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("暂无单词") : trimmed;
}

QString StudyWord::displayMeaning() const {
  const QString meaning = chinese.trimmed();
  if (!meaning.isEmpty()) return meaning;
  const QString oneLine = oneLineChinese.trimmed();
  return oneLine.isEmpty() ? QStringLiteral("暂无释义") : oneLine;
}

QString StudyWord::toString() const {
  return TextForm(QStringLiteral("StudyWord"))
      .field(QStringLiteral("wordInfoId"), qint64(wordInfoId))
      .field(QStringLiteral("word"), word)
      .field(QStringLiteral("phonetic"), phonetic)
      .field(QStringLiteral("chinese"), chinese)
      .field(QStringLiteral("oneLineChinese"), oneLineChinese)
      .field(QStringLiteral("audioUrl"), audioUrl)
      .field(QStringLiteral("sample"), sample)
      .field(QStringLiteral("sampleChinese"), sampleChinese)
      .field(QStringLiteral("sampleAudioUrl"), sampleAudioUrl)
      .field(QStringLiteral("tenses"), std::vector<QString>(tenses.begin(), tenses.end()))
      .field(QStringLiteral("photoUrl"), photoUrl)
      .field(QStringLiteral("phonicsSegments"), phonicsSegments)
      .str();
}

QString DailyWordList::toString() const {
  return TextForm(QStringLiteral("DailyWordList"))
      .field(QStringLiteral("planId"), planId)
      .field(QStringLiteral("date"), date)
      .field(QStringLiteral("words"), words)
      .str();
}

size_t qHash(const StudyWord& value, size_t seed) { return qHash(value.toString(), seed); }
size_t qHash(const DailyWordList& value, size_t seed) { return qHash(value.toString(), seed); }

}  // namespace lk
