#include "features/vocabulary/presentation/utils/word_learning_view_data.h"

#include "app/themes/app_colors.h"

#include <QRegularExpression>
#include <QVariantList>

namespace lk::wordLearningView {

bool coloursWordBySegments(const StudyWord& word) {
  if (word.phonicsSegments.empty()) return false;
  QString joined;
  for (const auto& segment : word.phonicsSegments) joined += segment.letterWord;
  return joined.toLower() == word.word.trimmed().toLower();
}

QStringList meaningLines(const StudyWord& word) {
  static const QRegularExpression kLearningBreaks(QStringLiteral("(\\r?\\n)+"));
  QStringList out;
  for (const QString& piece : word.displayMeaning().split(kLearningBreaks)) {
    const QString line = piece.trimmed();
    if (!line.isEmpty()) out << line;
  }
  return out;
}

QString segmentSound(const QString& phoneticElement) {
  const QString sound = phoneticElement.trimmed();
  return sound.isEmpty() ? QStringLiteral("—") : QLatin1Char('/') + sound + QLatin1Char('/');
}

bool hasAudio(const QString& url) { return !url.trimmed().isEmpty(); }

QVariantMap wordView(const StudyWord& word) {
  QVariantList spans;
  if (coloursWordBySegments(word)) {
    for (const auto& segment : word.phonicsSegments)
      spans << QVariantMap{{QStringLiteral("text"), segment.letterWord},
                           {QStringLiteral("color"), AppColors::wordPhonicsColor(segment.colorHex)},
                           {QStringLiteral("dimColor"), AppColors::wordPhonicsDimmedColor(segment.colorHex)}};
  }
  QVariantList segments;
  for (const auto& segment : word.phonicsSegments)
    segments << QVariantMap{{QStringLiteral("letters"), segment.letterWord},
                            {QStringLiteral("color"), AppColors::wordPhonicsColor(segment.colorHex)},
                            {QStringLiteral("sound"), segmentSound(segment.phoneticElement)},
                            {QStringLiteral("audioUrl"), segment.audioUrl},
                            {QStringLiteral("playable"), hasAudio(segment.audioUrl)}};
  const QString phonetic = word.phonetic.trimmed();
  return {{QStringLiteral("id"), QVariant::fromValue(qint64(word.wordInfoId))},
          {QStringLiteral("displayWord"), word.displayWord()},
          {QStringLiteral("spans"), spans},
          {QStringLiteral("phonetic"), phonetic.isEmpty() ? QStringLiteral("暂无音标") : phonetic},
          {QStringLiteral("audioUrl"), word.audioUrl},
          {QStringLiteral("hasAudio"), hasAudio(word.audioUrl)},
          {QStringLiteral("sample"), word.sample.trimmed()},
          {QStringLiteral("sampleChinese"), word.sampleChinese.trimmed()},
          {QStringLiteral("sampleAudioUrl"), word.sampleAudioUrl},
          {QStringLiteral("hasSampleAudio"), hasAudio(word.sampleAudioUrl)},
          {QStringLiteral("photoUrl"), word.photoUrl.trimmed()},
          {QStringLiteral("meaningLines"), meaningLines(word)},
          {QStringLiteral("segments"), segments}};
}

}  // namespace lk::wordLearningView
