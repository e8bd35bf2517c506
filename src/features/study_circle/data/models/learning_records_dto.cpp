#include "features/study_circle/data/models/learning_records_dto.h"

namespace lk {

namespace {

qint64 learningInt(const JsonReader& json, std::string_view key) { return json.optIntTruncated(key).value_or(0); }

Json learningMap(const JsonReader& json, std::string_view key) {
  const std::optional<JsonReader> map = json.optObject(key);
  return map ? map->json() : Json::object();
}

Json learningText(const std::optional<QString>& value) { return value ? Json(toStdString(*value)) : Json(nullptr); }

}  // namespace

LearningStatsSummaryDto LearningStatsSummaryDto::fromJson(const JsonReader& json) {
  json.asObject();
  LearningStatsSummaryDto dto;
  LearningStatsSummary& f = dto.figures;
  f.today = learningInt(json, "today");
  f.currentWeek = learningInt(json, "currentWeek");
  f.currentMonth = learningInt(json, "currentMonth");
  f.todayCount = learningInt(json, "todayCount");
  f.currentWeekCount = learningInt(json, "currentWeekCount");
  f.currentMonthCount = learningInt(json, "currentMonthCount");
  f.followReadCount = learningInt(json, "followReadCount");
  f.followReadDuration = learningInt(json, "followReadDuration");
  f.todayDurationStats = learningMap(json, "todayDurationStats");
  dto.currentWeekDurationStats = learningMap(json, "currentWeekDurationStats");
  dto.currentMonthDurationStats = learningMap(json, "currentMonthDurationStats");
  return dto;
}

Json LearningStatsSummaryDto::toJson() const {
  Json json = figures.toJson();
  json["currentWeekDurationStats"] = currentWeekDurationStats;
  json["currentMonthDurationStats"] = currentMonthDurationStats;
  return json;
}

LearningStatsDayDto LearningStatsDayDto::fromJson(const JsonReader& json) {
  json.asObject();
  LearningStatsDayDto dto;
  LearningStatsDay& f = dto.figures;
  f.day = learningInt(json, "day");
  f.month = learningInt(json, "month");
  f.year = learningInt(json, "year");
  dto.date = json.optQString("date");
  f.learningDuration = learningInt(json, "learningDuration");
  f.completeCount = learningInt(json, "completeCount");
  f.followReadCount = learningInt(json, "followReadCount");
  f.followReadDuration = learningInt(json, "followReadDuration");
  f.durationStats = learningMap(json, "durationStats");
  dto.extraInfo = json.optQString("extraInfo");
  return dto;
}

Json LearningStatsDayDto::toJson() const {
  return {{"day", figures.day},
          {"month", figures.month},
          {"year", figures.year},
          {"date", learningText(date)},
          {"learningDuration", figures.learningDuration},
          {"completeCount", figures.completeCount},
          {"followReadCount", figures.followReadCount},
          {"followReadDuration", figures.followReadDuration},
          {"durationStats", figures.durationStats},
          {"extraInfo", learningText(extraInfo)}};
}

LearningStatisticsDto LearningStatisticsDto::fromJson(const JsonReader& json) {
  json.asObject();
  LearningStatisticsDto dto;
  dto.resourceType = json.optQString("resourceType");
  if (const std::optional<JsonReader> summary = json.optObject("summaryInfo")) {
    dto.summaryInfo = LearningStatsSummaryDto::fromJson(*summary);
  }
  if (const std::optional<JsonReader> list = json.optArray("statisticsList")) {
    for (std::size_t i = 0; i < list->size(); ++i) dto.statisticsList.push_back(LearningStatsDayDto::fromJson(list->at(i)));
  }
  return dto;
}

Json LearningStatisticsDto::toJson() const {
  Json days = Json::array();
  for (const LearningStatsDayDto& day : statisticsList) days.push_back(day.toJson());
  return {{"resourceType", learningText(resourceType)},
          {"summaryInfo", summaryInfo ? summaryInfo->toJson() : Json(nullptr)},
          {"statisticsList", days}};
}

LearningStatistics LearningStatisticsDto::toEntity() const {
  LearningStatistics statistics;
  if (summaryInfo) statistics.summary = summaryInfo->figures;
  for (const LearningStatsDayDto& day : statisticsList) statistics.dailyList.push_back(day.figures);
  return statistics;
}

LearningHistoryItemDto LearningHistoryItemDto::fromJson(const JsonReader& json) {
  json.asObject();
  LearningHistoryItemDto dto;
  LearningHistoryItem& i = dto.item;
  i.cover = json.optQString("cover");
  i.title = json.optQString("title");
  i.completeCount = learningInt(json, "completeCount");
  i.learningDuration = learningInt(json, "learningDuration");
  i.followReadCount = learningInt(json, "followReadCount");
  i.followReadDuration = learningInt(json, "followReadDuration");
  i.resourceType = json.optQString("resourceType");
  i.operateType = json.optQString("operateType");
  i.resourceId = json.optIntTruncated("resourceId");
  i.albumId = json.optIntTruncated("albumId");
  i.extraInfo = json.optQString("extraInfo");
  i.lastLearningTime = json.optQString("lastLearningTime");
  return dto;
}

LearningHistoryResponseDto LearningHistoryResponseDto::fromJson(const JsonReader& json) {
  json.asObject();
  LearningHistoryResponseDto dto;
  if (const std::optional<JsonReader> list = json.optArray("content")) {
    for (std::size_t i = 0; i < list->size(); ++i) dto.content.push_back(LearningHistoryItemDto::fromJson(list->at(i)));
  }
  dto.totalElements = learningInt(json, "totalElements");
  return dto;
}

Json LearningHistoryResponseDto::toJson() const {
  Json rows = Json::array();
  for (const LearningHistoryItemDto& row : content) rows.push_back(row.toJson());
  return {{"content", rows}, {"totalElements", totalElements}};
}

}  // namespace lk
