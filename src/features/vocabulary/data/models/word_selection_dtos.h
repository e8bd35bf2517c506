#pragma once
// Answer and request records of the plan words and the notebook endpoints.
#include "features/vocabulary/domain/entities/plan_word_list.h"
#include "platform/json/json_reader.h"
#include "shared/models/word_notebook_source.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace lk {

struct LearnedWordGroupDto {
  QString studyDate;
  QStringList words;
  static LearnedWordGroupDto fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const LearnedWordGroupDto&) const = default;
};

struct PlanWordListDto {
  int planId = 0;
  int wordBookId = 0;
  QStringList allWords;
  QStringList unlearnedWords;
  std::vector<LearnedWordGroupDto> learnedGroups;

  static PlanWordListDto fromJson(const JsonReader& json);
  Json toJson() const;
  PlanWordList toEntity() const;
  bool operator==(const PlanWordListDto&) const = default;
};

struct NotebookWordListDto {
  QString type = QStringLiteral("favorite");
  int total = 0;
  QStringList words;

  static NotebookWordListDto fromJson(const JsonReader& json);
  Json toJson() const;
  NotebookWordList toEntity() const;
  bool operator==(const NotebookWordListDto&) const = default;
};

struct NotebookWordStatusDto {
  QString word;
  QString type = QStringLiteral("favorite");
  bool collected = false;

  static NotebookWordStatusDto fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const NotebookWordStatusDto&) const = default;
};

// {"resourceType", "resourceId", "context"}; "context" is left out when empty.
struct NotebookWordSourceDto {
  WordNotebookSource source;
  Json toJson() const;
};

// {"word", "type", "source"}
struct AddNotebookWordRequestDto {
  QString word;
  QString type = QStringLiteral("favorite");
  NotebookWordSourceDto source;
  Json toJson() const;
};

// {"words": [...]}
struct RemoveNotebookWordsRequestDto {
  QStringList words;
  Json toJson() const;
};

}  // namespace lk
