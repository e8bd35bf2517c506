#pragma once
// The week strip's texts and rules: the week title, weekday names, the
// accessibility label of a day and whether a swipe or the arrows may move
// the week.
#include <QDate>
#include <QString>

#include <optional>

namespace lk {

class TaskWeekCalendarRules {
 public:
  TaskWeekCalendarRules() = delete;

  // A swipe shorter than this (logical pixels) does nothing.
  static constexpr double kSwipeDistance = 44;

  // "2025年3月31日 — 4月6日": the Sunday drops what it shares with the Monday.
  static QString weekTitle(const QDate& monday);
  // "周一" … "周日".
  static QString weekdayLabel(const QDate& date);
  // The status a day shows: "future" after today, else the calendar's, else "".
  static QString dayStatus(const QDate& date, const QDate& today, const std::optional<QString>& calendarStatus);
  // "全部完成", "有未完成任务", "暂无任务", "未来日期不可查询" or "完成情况待加载".
  static QString statusText(const QString& status);
  // "<dateKey>，<status text>".
  static QString accessibilityLabel(const QDate& date, const QString& status);
  // The next week may be opened while the shown week starts before today's Monday.
  static bool canGoForward(const QDate& weekStart, const QDate& today);
  // The Monday a finished swipe of `dx` asks for (negative: finger to the
  // left, the next week); nothing below the swipe distance or past today's week.
  static std::optional<QDate> swipeTarget(double dx, const QDate& weekStart, const QDate& today);
  // "2025年3月7日".
  static QString dayText(const QDate& date);
};

}  // namespace lk
