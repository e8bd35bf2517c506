#include "features/vocabulary/data/models/word_book_dtos.h"

#include "features/vocabulary/data/models/word_study_json.h"

namespace lk {

using namespace word_study_json;

namespace {
std::string wordBookText(const QString& text) { return text.toStdString(); }
}  // namespace

WordBookCategoryDto WordBookCategoryDto::fromJson(const JsonReader& json) {
  json.asObject();
  return {intOr(json, "categoryId"), textOr(json, "categoryName"), intOr(json, "bookCount"),
          objectList<WordBookCategoryDto>(json, "children")};
}

Json WordBookCategoryDto::toJson() const {
  return {{"categoryId", categoryId},
          {"categoryName", wordBookText(categoryName)},
          {"bookCount", bookCount},
          {"children", recordListJson(children)}};
}

QString WordBookCategoryDto::toString() const { return textForm("WordBookCategoryDto", toJson()); }

WordBookCategory WordBookCategoryDto::toEntity() const {
  WordBookCategory out{categoryId, categoryName, bookCount, {}};
  out.children.reserve(children.size());
  for (const auto& child : children) out.children.push_back(child.toEntity());
  return out;
}

WordBookCategoryListDto WordBookCategoryListDto::fromJson(const JsonReader& json) {
  json.asObject();
  return {objectList<WordBookCategoryDto>(json, "categories")};
}

Json WordBookCategoryListDto::toJson() const { return {{"categories", recordListJson(categories)}}; }
QString WordBookCategoryListDto::toString() const { return textForm("WordBookCategoryListDto", toJson()); }

WordBookDto WordBookDto::fromJson(const JsonReader& json) {
  json.asObject();
  WordBookDto out;
  out.wordBookId = intOr(json, "wordBookId");
  out.title = textOr(json, "title");
  out.wordsCount = intOr(json, "wordsCount");
  out.snapshotUrl = textOr(json, "snapshotUrl");
  out.categoryName = textOr(json, "categoryName");
  out.hasJoinedPlan = boolOr(json, "hasJoinedPlan");
  if (json.has("planId")) out.planId = intOr(json, "planId");
  return out;
}

Json WordBookDto::toJson() const {
  return {{"wordBookId", wordBookId},
          {"title", wordBookText(title)},
          {"wordsCount", wordsCount},
          {"snapshotUrl", wordBookText(snapshotUrl)},
          {"categoryName", wordBookText(categoryName)},
          {"hasJoinedPlan", hasJoinedPlan},
          {"planId", planId ? Json(*planId) : Json(nullptr)}};
}

QString WordBookDto::toString() const { return textForm("WordBookDto", toJson()); }

WordBook WordBookDto::toEntity() const {
  WordBook out;
  out.id = wordBookId;
  out.name = title;
  out.coverUrl = snapshotUrl;
  out.totalWords = wordsCount;
  out.categoryName = categoryName;
  out.hasJoinedPlan = hasJoinedPlan;
  out.planId = planId;
  return out;
}

WordBookPageDto WordBookPageDto::fromJson(const JsonReader& json) {
  json.asObject();
  return {intOr(json, "total"), intOr(json, "pageNo", 1), intOr(json, "pageSize", 20),
          objectList<WordBookDto>(json, "books")};
}

Json WordBookPageDto::toJson() const {
  return {{"total", total}, {"pageNo", pageNo}, {"pageSize", pageSize}, {"books", recordListJson(books)}};
}

QString WordBookPageDto::toString() const { return textForm("WordBookPageDto", toJson()); }

WordBookPage WordBookPageDto::toEntity() const {
  WordBookPage out{total, pageNo, pageSize, {}};
  out.books.reserve(books.size());
  for (const auto& book : books) out.books.push_back(book.toEntity());
  return out;
}

WordStudyPlanDto WordStudyPlanDto::fromJson(const JsonReader& json) {
  json.asObject();
  WordStudyPlanDto out;
  out.planId = intOr(json, "planId");
  out.wordBookId = intOr(json, "wordBookId");
  out.wordBookTitle = textOr(json, "wordBookTitle");
  out.totalWordsCount = intOr(json, "totalWordsCount");
  out.learnedWordsCount = intOr(json, "learnedWordsCount");
  out.studiedDays = intOr(json, "studiedDays");
  out.totalStudyDays = intOr(json, "totalStudyDays");
  out.dailyNewWords = intOr(json, "dailyNewWords");
  out.status = intOr(json, "status", 1);
  out.lastStudyDate = textOr(json, "lastStudyDate");
  out.snapshotUrl = textOr(json, "snapshotUrl");
  return out;
}

Json WordStudyPlanDto::toJson() const {
  return {{"planId", planId},
          {"wordBookId", wordBookId},
          {"wordBookTitle", wordBookText(wordBookTitle)},
          {"totalWordsCount", totalWordsCount},
          {"learnedWordsCount", learnedWordsCount},
          {"studiedDays", studiedDays},
          {"totalStudyDays", totalStudyDays},
          {"dailyNewWords", dailyNewWords},
          {"status", status},
          {"lastStudyDate", wordBookText(lastStudyDate)},
          {"snapshotUrl", wordBookText(snapshotUrl)}};
}

QString WordStudyPlanDto::toString() const { return textForm("WordStudyPlanDto", toJson()); }

WordBook WordStudyPlanDto::toEntity() const {
  WordBook out;
  out.id = wordBookId;
  out.name = wordBookTitle;
  out.coverUrl = snapshotUrl;
  out.totalWords = totalWordsCount;
  out.hasJoinedPlan = true;
  out.planId = planId;
  out.learnedWords = learnedWordsCount;
  out.studiedDays = studiedDays;
  out.dailyNewWords = dailyNewWords;
  out.totalStudyDays = totalStudyDays;
  out.status = status;
  out.lastStudyDate = lastStudyDate;
  return out;
}

WordStudyPlanListDto WordStudyPlanListDto::fromJson(const JsonReader& json) {
  json.asObject();
  return {objectList<WordStudyPlanDto>(json, "plans")};
}

Json WordStudyPlanListDto::toJson() const { return {{"plans", recordListJson(plans)}}; }
QString WordStudyPlanListDto::toString() const { return textForm("WordStudyPlanListDto", toJson()); }

WordStudyPlanMutationDto WordStudyPlanMutationDto::fromJson(const JsonReader& json) {
  json.asObject();
  return {intOr(json, "planId"), textOr(json, "wordBookTitle"), intOr(json, "totalWordsCount"),
          intOr(json, "dailyNewWords"), intOr(json, "totalStudyDays")};
}

Json WordStudyPlanMutationDto::toJson() const {
  return {{"planId", planId},
          {"wordBookTitle", wordBookText(wordBookTitle)},
          {"totalWordsCount", totalWordsCount},
          {"dailyNewWords", dailyNewWords},
          {"totalStudyDays", totalStudyDays}};
}

QString WordStudyPlanMutationDto::toString() const { return textForm("WordStudyPlanMutationDto", toJson()); }

Json CreateWordStudyPlanRequestDto::toJson() const {
  return {{"wordBookId", wordBookId}, {"dailyNewWords", dailyNewWords}, {"totalStudyDays", totalStudyDays}};
}

Json UpdateWordStudyPlanRequestDto::toJson() const {
  return {{"planId", planId}, {"dailyNewWords", dailyNewWords}, {"totalStudyDays", totalStudyDays}};
}

size_t qHash(const WordBookCategoryDto& value, size_t seed) { return hashOf(value.toJson(), seed); }
size_t qHash(const WordBookDto& value, size_t seed) { return hashOf(value.toJson(), seed); }
size_t qHash(const WordBookPageDto& value, size_t seed) { return hashOf(value.toJson(), seed); }
size_t qHash(const WordStudyPlanDto& value, size_t seed) { return hashOf(value.toJson(), seed); }

}  // namespace lk
