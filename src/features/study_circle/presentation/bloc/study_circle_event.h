#pragma once
// Events of the study circle controller.
#include <QDateTime>

#include <variant>

namespace lk {

struct LoadStudyCircleDataEvent {
  bool operator==(const LoadStudyCircleDataEvent&) const = default;
};
struct RefreshStudyCircleDataEvent {
  bool operator==(const RefreshStudyCircleDataEvent&) const = default;
};
// `month`: a moment inside the month the calendar turned to.
struct ChangeMonthEvent {
  QDateTime month;
  bool operator==(const ChangeMonthEvent&) const = default;
};
struct SelectDayEvent {
  QDateTime day;
  bool operator==(const SelectDayEvent&) const = default;
};
struct LoadMoreHistoryEvent {
  bool operator==(const LoadMoreHistoryEvent&) const = default;
};

using StudyCircleEvent = std::variant<LoadStudyCircleDataEvent, RefreshStudyCircleDataEvent, ChangeMonthEvent,
                                      SelectDayEvent, LoadMoreHistoryEvent>;

}  // namespace lk
