#pragma once
// The plan calendar: a plan day is the calendar day in fixed UTC+8 whatever
// the machine's zone, weeks start on Monday, and a day is keyed yyyy-MM-dd.
// Plan dates are QDates (year, month and day only), so no zone or daylight
// saving rule of the machine can move them.
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace lk {

class StudyPlanTaskDate {
 public:
  StudyPlanTaskDate() = delete;

  // The UTC+8 day of `now`.
  static QDate today(const QDateTime& now);
  // The UTC+8 day of Clock::shared()'s time.
  static QDate today();
  // A date-time's own calendar fields.
  static QDate dateOnly(const QDateTime& dateTime) { return dateTime.date(); }
  static QDate addDays(const QDate& date, qint64 days) { return date.addDays(days); }
  // The Monday of the date's week (a Sunday maps six days back).
  static QDate weekStart(const QDate& date) { return date.addDays(1 - date.dayOfWeek()); }
  // "yyyy-MM-dd", the year padded to four digits (0987-...).
  static QString dateKey(const QDate& date);
  // A yyyy-MM-dd text (or an ISO date-time) as its calendar day; nothing
  // when it does not read as a date.
  static std::optional<QDate> parseDate(const QString& text);
};

}  // namespace lk
