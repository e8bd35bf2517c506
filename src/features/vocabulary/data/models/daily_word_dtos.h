#pragma once
// Answer and request records of the daily words and of the day's completion.
// The words themselves are WordEntryDto (the thirteen keys shared with the
// word details).
#include "features/vocabulary/domain/entities/daily_word.h"
#include "platform/json/json_reader.h"
#include "shared/models/word_entry_dto.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace lk {

struct DailyWordListDto {
  int planId = 0;
  QString date;
  std::vector<DailyWordDto> words;

  static DailyWordListDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  // Pairs every word's phonics; may throw JsonReadError (see StudyWord::fromDto).
  DailyWordList toEntity() const;
  bool operator==(const DailyWordListDto&) const = default;
};

struct CompleteWordStudyRequestDto {
  int planId = 0;
  int studyType = 1;
  QStringList words;
  int studyDurationSeconds = 0;
  Json toJson() const;
};

// Read and dropped.
struct WordStudyCompletionDto {
  int planId = 0;
  int updatedLearnedCount = 0;
  int updatedStudiedDays = 0;

  static WordStudyCompletionDto fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const WordStudyCompletionDto&) const = default;
};

}  // namespace lk
