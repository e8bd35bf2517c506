#include "features/vocabulary/data/models/daily_word_dtos.h"

#include "features/vocabulary/data/models/word_study_json.h"

namespace lk {

using namespace word_study_json;

DailyWordListDto DailyWordListDto::fromJson(const JsonReader& json) {
  json.asObject();
  return {intOr(json, "planId"), textOr(json, "date"), objectList<DailyWordDto>(json, "words")};
}

Json DailyWordListDto::toJson() const {
  return {{"planId", planId}, {"date", date.toStdString()}, {"words", recordListJson(words)}};
}

QString DailyWordListDto::toString() const { return textForm("DailyWordListDto", toJson()); }

DailyWordList DailyWordListDto::toEntity() const {
  DailyWordList out{planId, date, {}};
  out.words.reserve(words.size());
  for (const auto& word : words) out.words.push_back(StudyWord::fromDto(word));
  return out;
}

Json CompleteWordStudyRequestDto::toJson() const {
  return {{"planId", planId},
          {"studyType", studyType},
          {"words", textListJson(words)},
          {"studyDurationSeconds", studyDurationSeconds}};
}

WordStudyCompletionDto WordStudyCompletionDto::fromJson(const JsonReader& json) {
  json.asObject();
  return {intOr(json, "planId"), intOr(json, "updatedLearnedCount"), intOr(json, "updatedStudiedDays")};
}

Json WordStudyCompletionDto::toJson() const {
  return {{"planId", planId},
          {"updatedLearnedCount", updatedLearnedCount},
          {"updatedStudiedDays", updatedStudiedDays}};
}

}  // namespace lk
