#pragma once
// The learning records as the study circle shows them: a month of statistics
// (a summary and one row per day) and history rows. Durations are whole
// seconds. The figure maps hold, per operation type K, K (seconds) and
// "K_counts" (times), as any JSON numbers.
#include "platform/json/json_reader.h"

#include <QString>

#include <optional>
#include <vector>

namespace lk {

struct LearningStatsSummary {
  qint64 today = 0;
  qint64 currentWeek = 0;
  qint64 currentMonth = 0;
  qint64 todayCount = 0;
  qint64 currentWeekCount = 0;
  qint64 currentMonthCount = 0;
  qint64 followReadCount = 0;
  qint64 followReadDuration = 0;
  Json todayDurationStats = Json::object();

  Json toJson() const;
  bool operator==(const LearningStatsSummary&) const = default;
};

struct LearningStatsDay {
  qint64 day = 0;
  qint64 month = 0;
  qint64 year = 0;
  qint64 learningDuration = 0;
  qint64 completeCount = 0;
  qint64 followReadCount = 0;
  qint64 followReadDuration = 0;
  Json durationStats = Json::object();

  Json toJson() const;
  bool operator==(const LearningStatsDay&) const = default;
};

struct LearningStatistics {
  LearningStatsSummary summary;
  std::vector<LearningStatsDay> dailyList;

  Json toJson() const;
  bool operator==(const LearningStatistics&) const = default;
};

// One resource and one kind of learning; ids are absent when the service sends none.
struct LearningHistoryItem {
  std::optional<QString> cover;
  std::optional<QString> title;
  qint64 completeCount = 0;
  qint64 learningDuration = 0;
  qint64 followReadCount = 0;
  qint64 followReadDuration = 0;
  std::optional<QString> resourceType;
  std::optional<QString> operateType;
  std::optional<qint64> resourceId;
  std::optional<qint64> albumId;
  std::optional<QString> extraInfo;
  std::optional<QString> lastLearningTime;

  Json toJson() const;
  bool operator==(const LearningHistoryItem&) const = default;
};

}  // namespace lk
