#include "features/vocabulary/data/models/word_selection_dtos.h"

#include "features/vocabulary/data/models/word_study_json.h"

namespace lk {

using namespace word_study_json;

LearnedWordGroupDto LearnedWordGroupDto::fromJson(const JsonReader& json) {
  json.asObject();
  return {textOr(json, "studyDate"), textList(json, "words")};
}

Json LearnedWordGroupDto::toJson() const {
  return {{"studyDate", studyDate.toStdString()}, {"words", textListJson(words)}};
}

PlanWordListDto PlanWordListDto::fromJson(const JsonReader& json) {
  json.asObject();
  return {intOr(json, "planId"), intOr(json, "wordBookId"), textList(json, "allWords"),
          textList(json, "unlearnedWords"), objectList<LearnedWordGroupDto>(json, "learnedGroups")};
}

Json PlanWordListDto::toJson() const {
  return {{"planId", planId},
          {"wordBookId", wordBookId},
          {"allWords", textListJson(allWords)},
          {"unlearnedWords", textListJson(unlearnedWords)},
          {"learnedGroups", recordListJson(learnedGroups)}};
}

PlanWordList PlanWordListDto::toEntity() const {
  PlanWordList out{planId, wordBookId, allWords, unlearnedWords, {}};
  for (const auto& group : learnedGroups) out.learnedGroups.push_back({group.studyDate, group.words});
  return out;
}

NotebookWordListDto NotebookWordListDto::fromJson(const JsonReader& json) {
  json.asObject();
  return {textOr(json, "type", QStringLiteral("favorite")), intOr(json, "total"), textList(json, "words")};
}

Json NotebookWordListDto::toJson() const {
  return {{"type", type.toStdString()}, {"total", total}, {"words", textListJson(words)}};
}

NotebookWordList NotebookWordListDto::toEntity() const { return {type, total, words}; }

NotebookWordStatusDto NotebookWordStatusDto::fromJson(const JsonReader& json) {
  json.asObject();
  return {textOr(json, "word"), textOr(json, "type", QStringLiteral("favorite")), boolOr(json, "collected")};
}

Json NotebookWordStatusDto::toJson() const {
  return {{"word", word.toStdString()}, {"type", type.toStdString()}, {"collected", collected}};
}

Json NotebookWordSourceDto::toJson() const {
  Json out{{"resourceType", source.resourceType.toStdString()}, {"resourceId", source.resourceId}};
  if (source.context.is_object() && !source.context.empty()) out["context"] = source.context;
  return out;
}

Json AddNotebookWordRequestDto::toJson() const {
  return {{"word", word.toStdString()}, {"type", type.toStdString()}, {"source", source.toJson()}};
}

Json RemoveNotebookWordsRequestDto::toJson() const { return {{"words", textListJson(words)}}; }

}  // namespace lk
