#pragma once
// The word-book entities of the catalogue and the plans: a category tree node,
// a page of books, and WordBook, a word book together with the user's plan on
// it (status 1 in progress and for every catalogue book, 2 completed).
#include <QString>

#include <optional>
#include <vector>

namespace lk {

struct WordBookCategory {
  int id = 0;
  QString name;
  int bookCount = 0;
  std::vector<WordBookCategory> children;

  bool operator==(const WordBookCategory&) const = default;
  QString toString() const;
};

struct WordBook {
  int id = 0;
  QString name;
  QString coverUrl;
  int totalWords = 0;
  QString categoryName;
  bool hasJoinedPlan = false;
  std::optional<int> planId;
  int learnedWords = 0;
  int studiedDays = 0;
  int dailyNewWords = 0;
  int totalStudyDays = 0;
  int status = 1;
  QString lastStudyDate;

  // learnedWords / totalWords in percent, clamped to 0..100; 0 for an empty book.
  double progressPercentage() const;
  // "<learned>词/<total>词"
  QString progressText() const;

  bool operator==(const WordBook&) const = default;
  QString toString() const;
};

struct WordBookPage {
  int total = 0;
  int pageNo = 1;
  int pageSize = 20;
  std::vector<WordBook> books;

  bool operator==(const WordBookPage&) const = default;
  QString toString() const;
};

size_t qHash(const WordBookCategory& value, size_t seed = 0);
size_t qHash(const WordBook& value, size_t seed = 0);
size_t qHash(const WordBookPage& value, size_t seed = 0);

}  // namespace lk
