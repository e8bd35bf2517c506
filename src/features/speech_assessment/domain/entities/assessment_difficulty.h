#pragma once
// How evaluation scores are shown. A raw score of 0 to 100 maps onto the
// shown score: hard keeps it, easy lifts it along 40 + 60·√(v/100), medium
// takes the mean of the two; easy and medium round to one decimal, halves up.
// A raw score that is not finite or not above 0 shows as 0.
#include <QString>

#include <optional>

namespace lk {

enum class AssessmentDifficulty { easy, medium, hard };

namespace assessment_difficulty {

double score(AssessmentDifficulty difficulty, double raw);
// "easy", "medium", "hard": the name stored in settings.
QString name(AssessmentDifficulty difficulty);
// The value of a stored name (exact match), tried in the order easy, medium, hard.
std::optional<AssessmentDifficulty> fromName(const QString& name);

}  // namespace assessment_difficulty

}  // namespace lk
