#include "features/speech_assessment/presentation/widgets/assessment_result_panel/assessment_result_view.h"

#include "features/speech_assessment/data/services/assessment_xml_parser.h"

#include <algorithm>
#include <cmath>

namespace lk::assessment_result_view {

QColor scoreBandColor(double score) {
  if (score >= 80) return kScoreGood;
  if (score >= 60) return kScoreMiddle;
  return kScoreLow;
}

QColor phonemeColor(const std::optional<QString>& label, std::optional<double> score) {
  if (label && *label == QStringLiteral("未发音")) return kScoreLow;
  if (!score) return kNoScore;
  return scoreBandColor(*score);
}

QString wholeScore(double score) { return QString::number(static_cast<long long>(std::round(score))); }

QVariantList phonemeRows(const std::vector<PhonemeAssessment>& phonemes) {
  QVariantList rows;
  for (const PhonemeAssessment& p : phonemes)
    rows.push_back(QVariantMap{{QStringLiteral("symbol"), p.symbol},
                               {QStringLiteral("label"), p.label.value_or(QStringLiteral("--"))},
                               {QStringLiteral("score"), p.score ? wholeScore(*p.score) : QStringLiteral("--")},
                               {QStringLiteral("color"), phonemeColor(p.label, p.score)}});
  return rows;
}

QVariantMap panelResult(const SpeechAssessmentResult& result) {
  std::shared_ptr<const AssessmentDetail> detail = result.detail;
  if (!detail && result.rawXml) detail = AssessmentXmlParser::parse(*result.rawXml);
  QVariantList words;
  if (detail) {
    for (const WordAssessment& w : detail->words)
      words.push_back(QVariantMap{{QStringLiteral("content"), w.content},
                                  {QStringLiteral("syllable"), w.syllableText.value_or(QString())},
                                  {QStringLiteral("score"), wholeScore(w.score)},
                                  {QStringLiteral("phonemes"), phonemeRows(w.phonemes)}});
  }
  return {{QStringLiteral("total"), wholeScore(result.totalScore)},
          {QStringLiteral("fraction"), std::clamp(result.totalScore / 100.0, 0.0, 1.0)},
          {QStringLiteral("words"), words}};
}

double panelMaxHeight(double windowHeight) { return std::min(560.0, 0.82 * windowHeight); }

}  // namespace lk::assessment_result_view
