#pragma once
// States of the study circle controller.
#include "features/study_circle/domain/entities/learning_statistics.h"

#include <QDate>
#include <QDateTime>

#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace lk {

struct StudyCircleInitialState {
  bool operator==(const StudyCircleInitialState&) const = default;
};
struct StudyCircleLoadingState {
  bool operator==(const StudyCircleLoadingState&) const = default;
};
struct StudyCircleErrorState {
  QString message;
  bool operator==(const StudyCircleErrorState&) const = default;
};

struct StudyCircleLoadedState {
  QDateTime focusedMonth;
  QDateTime selectedDay;
  LearningStatistics statistics;
  std::set<QDate> learnedDays;  // local dates with learning time above 0
  std::optional<LearningStatsDay> selectedDayStats;
  std::vector<LearningHistoryItem> historyItems;
  qint64 historyTotal = 0;
  int historyPage = 1;
  bool hasMoreHistory = false;
  bool isLoadingMore = false;
  bool refreshFailed = false;

  bool operator==(const StudyCircleLoadedState&) const = default;
};

using StudyCircleState =
    std::variant<StudyCircleInitialState, StudyCircleLoadingState, StudyCircleErrorState, StudyCircleLoadedState>;

namespace studyCircle {

// "2026-03": the statistics' queryMonth.
QString formatMonth(const QDate& date);
// The local dates of every row with learning time above 0.
std::set<QDate> extractLearnedDays(const LearningStatistics& statistics);
// The first row for the date's year, month and day, else nothing.
std::optional<LearningStatsDay> findDayStats(const LearningStatistics& statistics, const QDate& date);

}  // namespace studyCircle

}  // namespace lk
