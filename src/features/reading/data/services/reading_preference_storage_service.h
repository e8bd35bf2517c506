#pragma once
// Remembers the reader's display mode across books and runs, as the single
// row 1 of ReadingPreferenceModel in the "reading_preferences" database of the
// support folder. Both operations are silent: a database that cannot be used
// leaves the reader on imageText and loses the save, with a log line.
#include "features/reading/domain/entities/reading_display_mode.h"

namespace lk {

class ReadingPreferenceStorageService {
 public:
  ReadingDisplayMode getDisplayMode() const;
  void saveDisplayMode(ReadingDisplayMode mode) const;
};

}  // namespace lk
