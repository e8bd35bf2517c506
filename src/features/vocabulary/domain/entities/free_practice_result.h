#pragma once
// What a finished practice run hands to the completion page: one result per
// session word, in session order, and the time on the mode's stopwatch.
#include "features/vocabulary/domain/entities/practice_mode.h"
#include "features/word_detail/domain/entities/word_detail.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <chrono>
#include <optional>

namespace lk {

struct FreePracticeWordResult {
  WordDetail detail;
  // Choice and spelling modes: wrong answers (0 when none).
  std::optional<int> errorCount;
  // Follow-compare: the evaluation of the word, when it was evaluated.
  std::optional<double> assessmentScore;
  std::optional<QString> assessmentRawXml;
  std::optional<QString> recordingPath;

  bool operator==(const FreePracticeWordResult&) const = default;
};

struct FreePracticeCompletionParams {
  PracticeModeType mode = PracticeModeType::spelling;
  QList<FreePracticeWordResult> results;
  std::chrono::milliseconds elapsed{0};

  bool operator==(const FreePracticeCompletionParams&) const = default;
};

}  // namespace lk

Q_DECLARE_METATYPE(lk::FreePracticeCompletionParams)
