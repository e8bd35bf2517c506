#pragma once
// What an evaluation scores: one word (the practice modes) or a sentence (the reader).
#include <QString>

namespace lk {

enum class SpeechAssessmentType { word, sentence };

namespace speech_assessment_type {

// The service's category of the type.
inline QString category(SpeechAssessmentType type) {
  return type == SpeechAssessmentType::word ? QStringLiteral("read_word") : QStringLiteral("read_sentence");
}

// The text as the service expects it: a word carries a "[word]" line first.
inline QString formatText(SpeechAssessmentType type, const QString& text) {
  return type == SpeechAssessmentType::word ? QStringLiteral("[word]\n") + text : text;
}

}  // namespace speech_assessment_type
}  // namespace lk
