#include "features/study_circle/domain/entities/learning_statistics.h"

namespace lk {

namespace {

Json learningOptionalText(const std::optional<QString>& value) {
  return value ? Json(toStdString(*value)) : Json(nullptr);
}

Json learningOptionalInt(const std::optional<qint64>& value) { return value ? Json(*value) : Json(nullptr); }

}  // namespace

Json LearningStatsSummary::toJson() const {
  return {{"today", today},
          {"currentWeek", currentWeek},
          {"currentMonth", currentMonth},
          {"todayCount", todayCount},
          {"currentWeekCount", currentWeekCount},
          {"currentMonthCount", currentMonthCount},
          {"followReadCount", followReadCount},
          {"followReadDuration", followReadDuration},
          {"todayDurationStats", todayDurationStats}};
}

Json LearningStatsDay::toJson() const {
  return {{"day", day},
          {"month", month},
          {"year", year},
          {"learningDuration", learningDuration},
          {"completeCount", completeCount},
          {"followReadCount", followReadCount},
          {"followReadDuration", followReadDuration},
          {"durationStats", durationStats}};
}

Json LearningStatistics::toJson() const {
  Json days = Json::array();
  for (const LearningStatsDay& day : dailyList) days.push_back(day.toJson());
  return {{"summary", summary.toJson()}, {"dailyList", days}};
}

Json LearningHistoryItem::toJson() const {
  return {{"cover", learningOptionalText(cover)},
          {"title", learningOptionalText(title)},
          {"completeCount", completeCount},
          {"learningDuration", learningDuration},
          {"followReadCount", followReadCount},
          {"followReadDuration", followReadDuration},
          {"resourceType", learningOptionalText(resourceType)},
          {"operateType", learningOptionalText(operateType)},
          {"resourceId", learningOptionalInt(resourceId)},
          {"albumId", learningOptionalInt(albumId)},
          {"extraInfo", learningOptionalText(extraInfo)},
          {"lastLearningTime", learningOptionalText(lastLearningTime)}};
}

}  // namespace lk
