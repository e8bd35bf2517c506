#include "features/reading/data/services/reading_assessment_parser.h"

#include "features/speech_assessment/data/services/assessment_xml_parser.h"
#include "platform/thread/off_thread.h"

namespace lk {

std::optional<SpeechAssessmentResult> ReadingAssessmentParser::parse(const std::optional<QString>& rawXml) {
  if (!rawXml || rawXml->isEmpty()) return std::nullopt;
  auto detail = AssessmentXmlParser::parse(*rawXml, AssessmentDifficulty::hard, true);
  if (!detail) return std::nullopt;
  SpeechAssessmentResult result;
  result.totalScore = detail->totalScore;
  result.accuracyScore = detail->accuracyScore;
  result.fluencyScore = detail->fluencyScore;
  result.integrityScore = detail->integrityScore;
  result.rawXml = rawXml;
  result.detail = std::move(detail);
  return result;
}

QCoro::Task<std::optional<SpeechAssessmentResult>> ReadingAssessmentParser::parseOffUiThread(
    std::optional<QString> rawXml) {
  if (!rawXml || rawXml->isEmpty()) co_return std::nullopt;
  const auto work = [rawXml] { return parse(rawXml); };
  std::optional<SpeechAssessmentResult> result = co_await runOffThread(work);
  co_return result;
}

}  // namespace lk
