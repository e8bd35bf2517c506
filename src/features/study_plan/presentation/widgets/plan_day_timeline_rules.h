#pragma once
// The rules of a plan day's row: its status from the service's counts and the
// plan's current day, the look of each status, and the card grid's columns.
// QML reads the grid through the PlanDayTimelineLayout singleton.
#include "features/study_plan/domain/entities/plan_detail.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lk {

enum class DayStatus { completed, inProgress, overdue, notStarted };

class PlanDayTimelineRules {
 public:
  PlanDayTimelineRules() = delete;

  struct Style {
    QString text;
    QColor textColor;
    QColor background;
    QColor dot;
  };

  // First rule that holds: no data → not started; all done (and some) →
  // completed; the current day → in progress; no current day → not started;
  // an earlier day with tasks left → overdue; else not started.
  static DayStatus status(const StudyPlanDay* day, qint64 dayNum, std::optional<qint64> currentDay);
  static Style style(DayStatus status);
  static QString statusName(DayStatus status);
  // 6 columns from 1400, 5 from 1100, 4 from 768, 3 from 600, else 2.
  static int gridColumns(double width);
  static double cardWidth(double width);
};

class PlanDayTimelineLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE static int columns(qreal width) { return PlanDayTimelineRules::gridColumns(width); }
  Q_INVOKABLE static qreal cardWidth(qreal width) { return PlanDayTimelineRules::cardWidth(width); }
  // Card height: width × 5/6 + 36.
  Q_INVOKABLE static qreal cardHeight(qreal width) { return cardWidth(width) * 5.0 / 6.0 + 36; }
};

}  // namespace lk
