#pragma once
// The reader's result from the raw result XML: raw (hard) scores, and only an
// accepted result (a total within 0..100, not rejected).
#include "features/speech_assessment/domain/entities/speech_assessment_result.h"

#include <optional>

namespace lk {

class ReadingAssessmentParser {
 public:
  static std::optional<SpeechAssessmentResult> parse(const std::optional<QString>& rawXml);
};

}  // namespace lk
