#pragma once
// Answer records of the word-book catalogue and of the plans, read by the
// lenient rules of word_study_json.h. Each converts to its domain entity.
#include "features/vocabulary/domain/entities/word_book.h"
#include "platform/json/json_reader.h"

#include <QString>

#include <optional>
#include <vector>

namespace lk {

// One node of the category tree (any depth).
struct WordBookCategoryDto {
  int categoryId = 0;
  QString categoryName;
  int bookCount = 0;
  std::vector<WordBookCategoryDto> children;

  static WordBookCategoryDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  WordBookCategory toEntity() const;
  bool operator==(const WordBookCategoryDto&) const = default;
};

struct WordBookCategoryListDto {
  std::vector<WordBookCategoryDto> categories;

  static WordBookCategoryListDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  bool operator==(const WordBookCategoryListDto&) const = default;
};

// A catalogue book.
struct WordBookDto {
  int wordBookId = 0;
  QString title;
  int wordsCount = 0;
  QString snapshotUrl;
  QString categoryName;
  bool hasJoinedPlan = false;
  std::optional<int> planId;

  static WordBookDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  WordBook toEntity() const;
  bool operator==(const WordBookDto&) const = default;
};

// A page of books (the books endpoint and the word-book search).
struct WordBookPageDto {
  int total = 0;
  int pageNo = 1;
  int pageSize = 20;
  std::vector<WordBookDto> books;

  static WordBookPageDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  WordBookPage toEntity() const;
  bool operator==(const WordBookPageDto&) const = default;
};

struct WordStudyPlanDto {
  int planId = 0;
  int wordBookId = 0;
  QString wordBookTitle;
  int totalWordsCount = 0;
  int learnedWordsCount = 0;
  int studiedDays = 0;
  int totalStudyDays = 0;
  int dailyNewWords = 0;
  int status = 1;
  QString lastStudyDate;
  QString snapshotUrl;

  static WordStudyPlanDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  WordBook toEntity() const;
  bool operator==(const WordStudyPlanDto&) const = default;
};

struct WordStudyPlanListDto {
  std::vector<WordStudyPlanDto> plans;

  static WordStudyPlanListDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  bool operator==(const WordStudyPlanListDto&) const = default;
};

// Payload of plan creation and change; only planId is used.
struct WordStudyPlanMutationDto {
  int planId = 0;
  QString wordBookTitle;
  int totalWordsCount = 0;
  int dailyNewWords = 0;
  int totalStudyDays = 0;

  static WordStudyPlanMutationDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  bool operator==(const WordStudyPlanMutationDto&) const = default;
};

// Request bodies, keys in the order the service documents.
struct CreateWordStudyPlanRequestDto {
  int wordBookId = 0;
  int dailyNewWords = 0;
  int totalStudyDays = 0;
  Json toJson() const;
};

struct UpdateWordStudyPlanRequestDto {
  int planId = 0;
  int dailyNewWords = 0;
  int totalStudyDays = 0;
  Json toJson() const;
};

size_t qHash(const WordBookCategoryDto& value, size_t seed = 0);
size_t qHash(const WordBookDto& value, size_t seed = 0);
size_t qHash(const WordBookPageDto& value, size_t seed = 0);
size_t qHash(const WordStudyPlanDto& value, size_t seed = 0);

}  // namespace lk
