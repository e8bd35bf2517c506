#pragma once
// A prepared practice session: the extra of the practice mode pages. Words in
// practice order; an entry whose detail is not known yet carries only its word.
#include "features/vocabulary/domain/entities/practice_mode.h"
#include "features/word_detail/domain/entities/word_detail.h"

#include <QMetaType>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace lk {

struct FreePracticeSessionParams {
  PracticeModeType mode = PracticeModeType::spelling;
  std::vector<WordDetail> words;
  // Further candidates for the wrong options of the choice modes.
  std::vector<WordDetail> optionPool;
  std::optional<int> wordBookId;
  std::optional<int> planId;
  // Normalised words whose detail lookup has been done.
  QSet<QString> resolvedDetailWords;

  bool operator==(const FreePracticeSessionParams&) const = default;
};

}  // namespace lk

Q_DECLARE_METATYPE(lk::FreePracticeSessionParams)
