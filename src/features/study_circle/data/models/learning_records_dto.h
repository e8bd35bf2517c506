#pragma once
// The learning records' reply models. Reading is lenient on numbers and
// absence: an integer accepts any JSON number, truncated toward zero; absent or
// null gives the default. A text, map or list of another JSON kind fails the
// reading (JsonReadError). The week and month figure maps and the day's date and
// extra text are read but go no further than the model.
#include "features/study_circle/domain/entities/learning_statistics.h"

namespace lk {

struct LearningStatsSummaryDto {
  LearningStatsSummary figures;  // the eight integers and today's map
  Json currentWeekDurationStats = Json::object();
  Json currentMonthDurationStats = Json::object();

  static LearningStatsSummaryDto fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const LearningStatsSummaryDto&) const = default;
};

struct LearningStatsDayDto {
  LearningStatsDay figures;
  std::optional<QString> date;
  std::optional<QString> extraInfo;

  static LearningStatsDayDto fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const LearningStatsDayDto&) const = default;
};

struct LearningStatisticsDto {
  std::optional<QString> resourceType;
  std::optional<LearningStatsSummaryDto> summaryInfo;
  std::vector<LearningStatsDayDto> statisticsList;

  static LearningStatisticsDto fromJson(const JsonReader& json);
  Json toJson() const;
  // A missing summary gives zeros and an empty map; every row is kept, in order.
  LearningStatistics toEntity() const;
  bool operator==(const LearningStatisticsDto&) const = default;
};

struct LearningHistoryItemDto {
  LearningHistoryItem item;

  static LearningHistoryItemDto fromJson(const JsonReader& json);
  Json toJson() const { return item.toJson(); }
  LearningHistoryItem toEntity() const { return item; }
  bool operator==(const LearningHistoryItemDto&) const = default;
};

struct LearningHistoryResponseDto {
  std::vector<LearningHistoryItemDto> content;
  qint64 totalElements = 0;

  static LearningHistoryResponseDto fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const LearningHistoryResponseDto&) const = default;
};

}  // namespace lk
