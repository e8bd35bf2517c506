#include "features/speech_assessment/domain/entities/assessment_difficulty.h"

#include "core/utils/number_text.h"

#include <algorithm>
#include <cmath>

namespace lk::assessment_difficulty {

double score(AssessmentDifficulty difficulty, double raw) {
  if (!std::isfinite(raw) || raw <= 0) return 0;
  const double v = std::clamp(raw, 0.0, 100.0);
  if (difficulty == AssessmentDifficulty::hard) return v;
  const double easy = roundToOneDecimal(40 + 60 * std::sqrt(v / 100));
  if (difficulty == AssessmentDifficulty::easy) return easy;
  return roundToOneDecimal((v + easy) / 2);
}

QString name(AssessmentDifficulty difficulty) {
  switch (difficulty) {
    case AssessmentDifficulty::easy: return QStringLiteral("easy");
    case AssessmentDifficulty::medium: return QStringLiteral("medium");
    case AssessmentDifficulty::hard: return QStringLiteral("hard");
  }
  return QStringLiteral("easy");
}

std::optional<AssessmentDifficulty> fromName(const QString& text) {
  for (const auto value : {AssessmentDifficulty::easy, AssessmentDifficulty::medium, AssessmentDifficulty::hard}) {
    if (name(value) == text) return value;
  }
  return std::nullopt;
}

}  // namespace lk::assessment_difficulty
