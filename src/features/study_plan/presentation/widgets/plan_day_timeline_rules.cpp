#include "features/study_plan/presentation/widgets/plan_day_timeline_rules.h"

namespace lk {

DayStatus PlanDayTimelineRules::status(const StudyPlanDay* day, qint64 dayNum, std::optional<qint64> currentDay) {
  if (day == nullptr) return DayStatus::notStarted;
  const qint64 total = day->taskCount;
  const qint64 done = day->completedCount;
  if (total == done && total > 0) return DayStatus::completed;
  if (currentDay && dayNum == *currentDay) return DayStatus::inProgress;
  if (!currentDay) return DayStatus::notStarted;
  if (dayNum < *currentDay && done < total) return DayStatus::overdue;
  return DayStatus::notStarted;
}

PlanDayTimelineRules::Style PlanDayTimelineRules::style(DayStatus status) {
  auto tenth = [](QRgb rgb) {
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(0.1f);
    return c;
  };
  switch (status) {
    case DayStatus::completed:
      return {QStringLiteral("已完成"), QColor::fromRgba(0xFF00D166), tenth(0xFF13EC83), QColor::fromRgba(0xFF13EC83)};
    case DayStatus::inProgress:
      return {QStringLiteral("进行中"), QColor::fromRgba(0xFFFF9800), QColor::fromRgba(0xFFFFF3E0),
              QColor::fromRgba(0xFFFF9800)};
    case DayStatus::overdue:
      return {QStringLiteral("待补学"), QColor::fromRgba(0xFFED6E4E), tenth(0xFFED6E4E), QColor::fromRgba(0xFFED6E4E)};
    case DayStatus::notStarted:
      break;
  }
  return {QStringLiteral("未开始"), QColor::fromRgba(0xFF999999), QColor::fromRgba(0xFFF3F4F6),
          QColor::fromRgba(0xFFD1D5DB)};
}

QString PlanDayTimelineRules::statusName(DayStatus status) {
  switch (status) {
    case DayStatus::completed:
      return QStringLiteral("completed");
    case DayStatus::inProgress:
      return QStringLiteral("inProgress");
    case DayStatus::overdue:
      return QStringLiteral("overdue");
    case DayStatus::notStarted:
      break;
  }
  return QStringLiteral("notStarted");
}

int PlanDayTimelineRules::gridColumns(double width) {
  if (width >= 1400) return 6;
  if (width >= 1100) return 5;
  if (width >= 768) return 4;
  if (width >= 600) return 3;
  return 2;
}

double PlanDayTimelineRules::cardWidth(double width) {
  const int columns = gridColumns(width);
  return (width - 12.0 * (columns - 1)) / columns;
}

}  // namespace lk
