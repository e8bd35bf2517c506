#pragma once
// The words of one study plan and the user's notebook list.
#include <QString>
#include <QStringList>

#include <vector>

namespace lk {

enum class PlanWordCategory { unlearned, learned, all };
// "未学习", "已学习", "全部"
QString planWordCategoryTitle(PlanWordCategory category);

struct LearnedWordGroup {
  QString studyDate;  // as the service writes it
  QStringList words;
  bool operator==(const LearnedWordGroup&) const = default;
  QString toString() const;
};

struct PlanWordList {
  int planId = 0;
  int wordBookId = 0;
  QStringList allWords;
  QStringList unlearnedWords;
  std::vector<LearnedWordGroup> learnedGroups;

  // Every group's words in group order (a word in two groups appears twice).
  QStringList learnedWords() const;
  QStringList wordsFor(PlanWordCategory category) const;

  bool operator==(const PlanWordList&) const = default;
  QString toString() const;
};

struct NotebookWordList {
  QString type = QStringLiteral("favorite");
  int total = 0;  // the service's count, as sent
  QStringList words;
  bool operator==(const NotebookWordList&) const = default;
  QString toString() const;
};

size_t qHash(const PlanWordList& value, size_t seed = 0);
size_t qHash(const NotebookWordList& value, size_t seed = 0);

}  // namespace lk
