#pragma once
// What the learning page is opened with: one day's list of one kind for one
// plan, in the service's order. The extra of the "/word-learning" route.
#include "features/vocabulary/domain/entities/daily_word.h"

#include <QMetaType>
#include <QString>

#include <vector>

namespace lk {

struct WordLearningParams {
  int planId = 0;
  // The day as the service gave it with the list ("" when it gave none).
  QString date;
  WordStudyType studyType = WordStudyType::newWords;
  std::vector<StudyWord> words;

  bool operator==(const WordLearningParams&) const = default;
};

}  // namespace lk

Q_DECLARE_METATYPE(lk::WordLearningParams)
