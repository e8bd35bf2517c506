#include "features/vocabulary/domain/entities/word_book.h"

#include "features/bookshelf/domain/entities/text_form.h"

#include <QHash>

#include <algorithm>

namespace lk {

QString WordBookCategory::toString() const {
  return TextForm(QStringLiteral("WordBookCategory"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("name"), name)
      .field(QStringLiteral("bookCount"), bookCount)
      .field(QStringLiteral("children"), children)
      .str();
}

double WordBook::progressPercentage() const {
  if (totalWords == 0) return 0;
  return std::clamp(double(learnedWords) / double(totalWords) * 100.0, 0.0, 100.0);
}

QString WordBook::progressText() const {
  return QString::number(learnedWords) + QStringLiteral("词/") + QString::number(totalWords) + QStringLiteral("词");
}

QString WordBook::toString() const {
  return TextForm(QStringLiteral("WordBook"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("name"), name)
      .field(QStringLiteral("coverUrl"), coverUrl)
      .field(QStringLiteral("totalWords"), totalWords)
      .field(QStringLiteral("categoryName"), categoryName)
      .field(QStringLiteral("hasJoinedPlan"), hasJoinedPlan)
      .field(QStringLiteral("planId"), planId)
      .field(QStringLiteral("learnedWords"), learnedWords)
      .field(QStringLiteral("studiedDays"), studiedDays)
      .field(QStringLiteral("dailyNewWords"), dailyNewWords)
      .field(QStringLiteral("totalStudyDays"), totalStudyDays)
      .field(QStringLiteral("status"), status)
      .field(QStringLiteral("lastStudyDate"), lastStudyDate)
      .str();
}

QString WordBookPage::toString() const {
  return TextForm(QStringLiteral("WordBookPage"))
      .field(QStringLiteral("total"), total)
      .field(QStringLiteral("pageNo"), pageNo)
      .field(QStringLiteral("pageSize"), pageSize)
      .field(QStringLiteral("books"), books)
      .str();
}

// The text forms list every field, so equal values hash alike.
size_t qHash(const WordBookCategory& value, size_t seed) { return qHash(value.toString(), seed); }
size_t qHash(const WordBook& value, size_t seed) { return qHash(value.toString(), seed); }
size_t qHash(const WordBookPage& value, size_t seed) { return qHash(value.toString(), seed); }

}  // namespace lk
