#include "features/speech_assessment/domain/entities/speech_assessment_result.h"

#include <QLocale>

#include <cmath>

namespace lk {

namespace speech_assessment_text {

// Shortest form, whole numbers with ".0" (76 -> "76.0").
QString real(double value) {
  QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
  if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e')) text += QStringLiteral(".0");
  return text;
}

QString real(const std::optional<double>& value) { return value ? real(*value) : QStringLiteral("null"); }

}  // namespace speech_assessment_text

QString SpeechAssessmentResult::toString() const {
  using speech_assessment_text::real;
  const QString detailText =
      detail ? QStringLiteral("AssessmentDetail(totalScore: %1, content: %2, words: %3)")
                   .arg(real(detail->totalScore), detail->content)
                   .arg(detail->words.size())
             : QStringLiteral("null");
  return QStringLiteral(
             "SpeechAssessmentResult(totalScore: %1, accuracyScore: %2, fluencyScore: %3, integrityScore: %4, "
             "rawXml: %5, detail: %6)")
      .arg(real(totalScore), real(accuracyScore), real(fluencyScore), real(integrityScore),
           rawXml.value_or(QStringLiteral("null")), detailText);
}

}  // namespace lk
