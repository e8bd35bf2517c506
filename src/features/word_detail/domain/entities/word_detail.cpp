#include "features/word_detail/domain/entities/word_detail.h"

#include "features/bookshelf/domain/entities/text_form.h"

#include <QHash>

namespace lk {

WordDetail WordDetail::fromDto(const WordDetailDto& dto) {
  WordDetail out;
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

QString WordDetail::displayMeaning() const {
  if (!chinese.isEmpty()) return chinese;
  if (!oneLineChinese.isEmpty()) return oneLineChinese;
  return QStringLiteral("暂无释义");
}

QString WordDetail::toString() const {
  return TextForm(QStringLiteral("WordDetail"))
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

size_t qHash(const WordDetail& value, size_t seed) { return qHash(value.toString(), seed); }

}  // namespace lk
