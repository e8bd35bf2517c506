#include "features/vocabulary/domain/entities/plan_word_list.h"

#include "features/bookshelf/domain/entities/text_form.h"

#include <QHash>

namespace lk {

namespace {
std::vector<QString> planWordTexts(const QStringList& words) { return {words.begin(), words.end()}; }
}  // namespace

QString planWordCategoryTitle(PlanWordCategory category) {
  switch (category) {
    case PlanWordCategory::unlearned:
      return QStringLiteral("未学习");
    case PlanWordCategory::learned:
      return QStringLiteral("已学习");
    case PlanWordCategory::all:
      break;
  }
  return QStringLiteral("全部");
}

QString LearnedWordGroup::toString() const {
  return TextForm(QStringLiteral("LearnedWordGroup"))
      .field(QStringLiteral("studyDate"), studyDate)
      .field(QStringLiteral("words"), planWordTexts(words))
      .str();
}

QStringList PlanWordList::learnedWords() const {
  QStringList out;
  for (const auto& group : learnedGroups) out << group.words;
  return out;
}

QStringList PlanWordList::wordsFor(PlanWordCategory category) const {
  switch (category) {
    case PlanWordCategory::unlearned:
      return unlearnedWords;
    case PlanWordCategory::learned:
      return learnedWords();
    case PlanWordCategory::all:
      break;
  }
  return allWords;
}

QString PlanWordList::toString() const {
  return TextForm(QStringLiteral("PlanWordList"))
      .field(QStringLiteral("planId"), planId)
      .field(QStringLiteral("wordBookId"), wordBookId)
      .field(QStringLiteral("allWords"), planWordTexts(allWords))
      .field(QStringLiteral("unlearnedWords"), planWordTexts(unlearnedWords))
      .field(QStringLiteral("learnedGroups"), learnedGroups)
      .str();
}

QString NotebookWordList::toString() const {
  return TextForm(QStringLiteral("NotebookWordList"))
      .field(QStringLiteral("type"), type)
      .field(QStringLiteral("total"), total)
      .field(QStringLiteral("words"), planWordTexts(words))
      .str();
}

size_t qHash(const PlanWordList& value, size_t seed) { return qHash(value.toString(), seed); }
size_t qHash(const NotebookWordList& value, size_t seed) { return qHash(value.toString(), seed); }

}  // namespace lk
