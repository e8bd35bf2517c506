#pragma once
// The study circle's texts and calendar rules as functions, and the QML
// singleton StudyCircleFormat that views bind to.
#include "features/study_circle/domain/entities/learning_statistics.h"

#include <QColor>
#include <QDate>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lk::studyCircleFormat {

// "1h 30m" from an hour on, else "59m 59s".
QString durationText(qint64 seconds);
// "03-05 08:07:09" of an ISO 8601 date and time (a blank may stand for the T),
// in local time when the text carries a zone; "" for absent or unreadable text.
QString timeText(const std::optional<QString>& lastLearningTime);
// "阅读3次 2m 5s": the verb, count and seconds of the row's operation type.
QString recordText(const LearningHistoryItem& item);
// The badge of a resource type: text and colour; no text for other types.
struct Badge {
  QString text;
  QColor color;
};
Badge badgeFor(const std::optional<QString>& resourceType);
// "3月5日".
QString dateLabel(const QDate& day);
// The figures map's count ("K_counts") and seconds ("K") of a kind; numbers
// truncated, anything else 0.
qint64 statCount(const Json& stats, const QString& kind);
qint64 statDurationSeconds(const Json& stats, const QString& kind);
// The day card: {dateLabel, totalCount, durationText, rows: [{kind, countLabel,
// countText, durationLabel, durationText, color}]} for the selected day; today
// reads the summary's today figures, another day its row (zeros without one).
QVariantMap dailySummary(const QDate& selectedDay, const QDate& today, const LearningStatsSummary& summary,
                         const std::optional<LearningStatsDay>& dayStats);

// A calendar day cell: {filled, fillColor, textColor, bold, ringColor ("" for none)}.
QVariantMap cellStyle(bool selected, bool today, bool learned);
// The calendar spans January 2020 to December 2030.
bool canShowMonth(const QDate& month);

}  // namespace lk::studyCircleFormat

namespace lk {

class StudyCircleFormat : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE static QString durationText(qint64 seconds) { return studyCircleFormat::durationText(seconds); }
  Q_INVOKABLE static QVariantMap cellStyle(bool selected, bool today, bool learned) {
    return studyCircleFormat::cellStyle(selected, today, learned);
  }
  Q_INVOKABLE static bool canShowMonth(int year, int month) {
    return studyCircleFormat::canShowMonth(QDate(year, month, 1));
  }
  // "2026年3月".
  Q_INVOKABLE static QString monthTitle(int year, int month) {
    return QStringLiteral("%1年%2月").arg(year).arg(month);
  }
  // "2026-03-15" of today and of a calendar day (months from 1); QML never
  // handles dates as JS dates, whose conversion depends on the time zone.
  Q_INVOKABLE static QString todayKey();
  Q_INVOKABLE static QString dayKey(int year, int month, int day) {
    return QDate(year, month, day).toString(Qt::ISODate);
  }
};

}  // namespace lk
