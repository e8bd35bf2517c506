#include "features/study_plan/presentation/widgets/task_week_calendar_rules.h"

#include "features/study_plan/domain/entities/study_plan_task_date.h"

#include <cmath>

namespace lk {

QString TaskWeekCalendarRules::dayText(const QDate& date) {
  return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

QString TaskWeekCalendarRules::weekTitle(const QDate& monday) {
  const QDate sunday = monday.addDays(6);
  QString end;
  if (sunday.year() != monday.year())
    end = dayText(sunday);
  else if (sunday.month() != monday.month())
    end = QStringLiteral("%1月%2日").arg(sunday.month()).arg(sunday.day());
  else
    end = QStringLiteral("%1日").arg(sunday.day());
  return dayText(monday) + QStringLiteral(" — ") + end;
}

QString TaskWeekCalendarRules::weekdayLabel(const QDate& date) {
  static const char* const kNames[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
  const int day = date.dayOfWeek();
  return day >= 1 && day <= 7 ? QString::fromUtf8(kNames[day - 1]) : QString();
}

QString TaskWeekCalendarRules::dayStatus(const QDate& date, const QDate& today,
                                         const std::optional<QString>& calendarStatus) {
  if (date > today) return QStringLiteral("future");
  return calendarStatus.value_or(QString());
}

QString TaskWeekCalendarRules::statusText(const QString& status) {
  if (status == QLatin1String("completed")) return QStringLiteral("全部完成");
  if (status == QLatin1String("incomplete")) return QStringLiteral("有未完成任务");
  if (status == QLatin1String("no_task")) return QStringLiteral("暂无任务");
  if (status == QLatin1String("future")) return QStringLiteral("未来日期不可查询");
  return QStringLiteral("完成情况待加载");
}

QString TaskWeekCalendarRules::accessibilityLabel(const QDate& date, const QString& status) {
  return StudyPlanTaskDate::dateKey(date) + QStringLiteral("，") + statusText(status);
}

bool TaskWeekCalendarRules::canGoForward(const QDate& weekStart, const QDate& today) {
  return weekStart < StudyPlanTaskDate::weekStart(today);
}

std::optional<QDate> TaskWeekCalendarRules::swipeTarget(double dx, const QDate& weekStart, const QDate& today) {
  if (std::abs(dx) < kSwipeDistance) return std::nullopt;
  if (dx < 0) {
    if (!canGoForward(weekStart, today)) return std::nullopt;
    return weekStart.addDays(7);
  }
  return weekStart.addDays(-7);
}

}  // namespace lk
