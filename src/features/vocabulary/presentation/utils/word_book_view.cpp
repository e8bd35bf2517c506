#include "features/vocabulary/presentation/utils/word_book_view.h"

#include <QJSValue>

#include <cmath>

namespace lk::wordBookView {

QVariantMap toMap(const WordBook& book) {
  const double percent = book.progressPercentage();
  return {{QStringLiteral("id"), book.id},
          {QStringLiteral("name"), book.name},
          {QStringLiteral("coverUrl"), book.coverUrl},
          {QStringLiteral("totalWords"), book.totalWords},
          {QStringLiteral("categoryName"), book.categoryName},
          {QStringLiteral("hasJoinedPlan"), book.hasJoinedPlan},
          {QStringLiteral("planId"), book.planId.value_or(-1)},
          {QStringLiteral("learnedWords"), book.learnedWords},
          {QStringLiteral("studiedDays"), book.studiedDays},
          {QStringLiteral("dailyNewWords"), book.dailyNewWords},
          {QStringLiteral("totalStudyDays"), book.totalStudyDays},
          {QStringLiteral("status"), book.status},
          {QStringLiteral("lastStudyDate"), book.lastStudyDate},
          {QStringLiteral("progressText"), book.progressText()},
          {QStringLiteral("progressPercentage"), percent},
          {QStringLiteral("percentText"), QStringLiteral("%1%").arg(std::lround(percent))}};
}

QVariantList toList(const std::vector<WordBook>& books) {
  QVariantList out;
  out.reserve(int(books.size()));
  for (const WordBook& book : books) out.append(toMap(book));
  return out;
}

WordBook fromMap(const QVariantMap& map) {
  WordBook book;
  book.id = map.value(QStringLiteral("id")).toInt();
  book.name = map.value(QStringLiteral("name")).toString();
  book.coverUrl = map.value(QStringLiteral("coverUrl")).toString();
  book.totalWords = map.value(QStringLiteral("totalWords")).toInt();
  book.categoryName = map.value(QStringLiteral("categoryName")).toString();
  book.hasJoinedPlan = map.value(QStringLiteral("hasJoinedPlan")).toBool();
  bool hasPlan = false;
  const int planId = map.value(QStringLiteral("planId")).toInt(&hasPlan);
  if (hasPlan && planId >= 0) book.planId = planId;
  book.learnedWords = map.value(QStringLiteral("learnedWords")).toInt();
  book.studiedDays = map.value(QStringLiteral("studiedDays")).toInt();
  book.dailyNewWords = map.value(QStringLiteral("dailyNewWords")).toInt();
  book.totalStudyDays = map.value(QStringLiteral("totalStudyDays")).toInt();
  book.status = map.value(QStringLiteral("status"), 1).toInt();
  book.lastStudyDate = map.value(QStringLiteral("lastStudyDate")).toString();
  return book;
}

QVariant modalResult(const QVariant& value) {
  if (value.metaType() == QMetaType::fromType<QJSValue>()) return value.value<QJSValue>().toVariant();
  return value;
}

}  // namespace lk::wordBookView
