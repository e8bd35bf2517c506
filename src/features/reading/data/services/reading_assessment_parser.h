#pragma once
// The reader's result from the raw result XML: raw (hard) scores, and only an
// accepted result (a total within 0..100, not rejected).
#include "features/speech_assessment/domain/entities/speech_assessment_result.h"

#include <QCoroTask>

#include <optional>

namespace lk {

class ReadingAssessmentParser {
 public:
  static std::optional<SpeechAssessmentResult> parse(const std::optional<QString>& rawXml);
  // The same for the UI thread: every result is parsed on the thread pool, so
  // no stored or received result, whatever its size, stalls the pages.
  static QCoro::Task<std::optional<SpeechAssessmentResult>> parseOffUiThread(std::optional<QString> rawXml);
};

}  // namespace lk
