#include "features/study_plan/domain/entities/study_plan_task_date.h"

#include "platform/time/clock.h"

namespace lk {

QDate StudyPlanTaskDate::today(const QDateTime& now) {
  constexpr qint64 kUtcPlus8Seconds = 8 * 3600;
  return now.toUTC().addSecs(kUtcPlus8Seconds).date();
}

QDate StudyPlanTaskDate::today() { return today(Clock::shared().now()); }

QString StudyPlanTaskDate::dateKey(const QDate& date) {
  return QStringLiteral("%1-%2-%3")
      .arg(date.year(), 4, 10, QLatin1Char('0'))
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'));
}

std::optional<QDate> StudyPlanTaskDate::parseDate(const QString& text) {
  const QString trimmed = text.trimmed();
  QDate date = QDate::fromString(trimmed, Qt::ISODate);
  if (!date.isValid()) date = QDateTime::fromString(trimmed, Qt::ISODateWithMs).date();
  if (!date.isValid()) return std::nullopt;
  return date;
}

}  // namespace lk
