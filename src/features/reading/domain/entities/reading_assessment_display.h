#pragma once
// How the reader shows a result: fresh results through the chosen
// difficulty; history scores restored from storage (no detail) as stored,
// labelled "历史 ".
#include "features/speech_assessment/domain/entities/assessment_difficulty.h"
#include "features/speech_assessment/domain/entities/speech_assessment_result.h"

#include <QString>

#include <cmath>

namespace lk::reading_assessment_display {

inline bool isLegacyScore(const SpeechAssessmentResult& result) { return !result.detail; }

inline double displayedTotal(const SpeechAssessmentResult& result, AssessmentDifficulty difficulty) {
  return isLegacyScore(result) ? result.totalScore : assessment_difficulty::score(difficulty, result.totalScore);
}

// The total rounded to a whole number, halves away from zero.
inline QString scoreLabel(const SpeechAssessmentResult& result, AssessmentDifficulty difficulty) {
  const QString number = QString::number(static_cast<long long>(std::round(displayedTotal(result, difficulty))));
  return isLegacyScore(result) ? QStringLiteral("历史 ") + number : number;
}

}  // namespace lk::reading_assessment_display
