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
  // The same for the UI thread: a result longer than kInlineChars (a real one
  // is a few kilobytes) is parsed on the thread pool, so a large one never
  // stalls the pages; a shorter one at once.
  static constexpr qsizetype kInlineChars = 16 * 1024;
  static QCoro::Task<std::optional<SpeechAssessmentResult>> parseOffUiThread(std::optional<QString> rawXml);
};

}  // namespace lk
