#include "features/reading/data/models/book_detail_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"
#include "core/utils/number_text.h"
#include "features/reading/domain/entities/reading_time_range.h"

#include <cmath>
#include <limits>

namespace lk {

using record_support::json;

namespace book_detail_lenient {

// The member, or nullptr when absent (null counts as a value here; every
// lenient reader treats it like "anything else").
const Json* member(const JsonReader& reader, const char* key) {
  const Json& object = reader.json();
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// The integer part of a JSON number, when it fits.
std::optional<qint64> integerPart(const Json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
      return std::nullopt;
    return value.get<std::int64_t>();
  }
  const double d = std::trunc(value.get<double>());
  if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18) return std::nullopt;
  return static_cast<qint64>(d);
}

bool isZero(const Json& number) { return number.get<double>() == 0; }

bool parseBool(const Json* value) {
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  if (value->is_number()) return !isZero(*value);
  if (value->is_string()) return toQString(value->get<std::string>()).toLower() == QLatin1String("true");
  return false;
}

qint64 parsePageIndex(const Json* value) {
  if (!value) return -1;
  if (value->is_number()) return integerPart(*value).value_or(-1);
  if (value->is_string()) return integerFromText(toQString(value->get<std::string>())).value_or(-1);
  return -1;
}

std::optional<double> parseSeconds(const Json* value) {
  std::optional<double> seconds;
  if (value && value->is_number()) seconds = value->get<double>();
  else if (value && value->is_string()) seconds = realFromText(toQString(value->get<std::string>()));
  if (seconds && !std::isfinite(*seconds)) return std::nullopt;
  return seconds;
}

bool parseShowText(const Json* value) {
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  if (value->is_number()) return !isZero(*value);
  if (value->is_string()) {
    const std::string text = value->get<std::string>();
    return text == "true" || text == "1";
  }
  return false;
}

// Geometry must stay finite: an overflowing text reads as 0 like any other
// unreadable value.
double parseDouble(const Json* value) {
  std::optional<double> number;
  if (value && value->is_number()) number = value->get<double>();
  else if (value && value->is_string()) number = realFromText(toQString(value->get<std::string>()));
  return number && std::isfinite(*number) ? *number : 0.0;
}

qint64 parseInt(const Json* value) {
  if (!value) return 0;
  if (value->is_number()) return integerPart(*value).value_or(0);
  if (value->is_string()) return integerFromText(toQString(value->get<std::string>())).value_or(0);
  return 0;
}

template <typename Dto>
std::vector<Dto> objectList(const JsonReader& json, const char* key) {
  std::vector<Dto> out;
  if (const auto array = json.optArray(key)) {
    out.reserve(array->size());
    for (std::size_t i = 0; i < array->size(); ++i) out.push_back(Dto::fromJson(array->at(i).asObject()));
  }
  return out;
}

template <typename Dto>
size_t hashOf(const Dto& value, size_t seed) {
  return record_support::hashJson(value.toJson(), seed);
}

}  // namespace book_detail_lenient

namespace lenient = book_detail_lenient;

// ---- PointerAreaRectDto ----

PointerAreaRectDto PointerAreaRectDto::fromJson(const JsonReader& json) {
  json.asObject();
  PointerAreaRectDto out;
  out.x = lenient::parseDouble(lenient::member(json, "x"));
  out.y = lenient::parseDouble(lenient::member(json, "y"));
  out.width = lenient::parseDouble(lenient::member(json, "width"));
  out.height = lenient::parseDouble(lenient::member(json, "height"));
  return out;
}

Json PointerAreaRectDto::toJson() const {
  return {{"x", json(x)}, {"y", json(y)}, {"width", json(width)}, {"height", json(height)}};
}

QString PointerAreaRectDto::toString() const {
  return TextForm(QStringLiteral("PointerAreaRectDto"))
      .field(QStringLiteral("x"), x)
      .field(QStringLiteral("y"), y)
      .field(QStringLiteral("width"), width)
      .field(QStringLiteral("height"), height)
      .str();
}

PointerAreaRect PointerAreaRectDto::toEntity() const { return {x, y, width, height}; }

// ---- PointerAreaItemDto ----

PointerAreaItemDto PointerAreaItemDto::fromJson(const JsonReader& json) {
  json.asObject();
  PointerAreaItemDto out;
  out.index = lenient::parseInt(lenient::member(json, "index"));
  out.rect = PointerAreaRectDto::fromJson(json.requireObject("rect"));
  out.orgText = json.optQString("orgText");
  out.transText = json.optQString("transText");
  out.showText = lenient::parseShowText(lenient::member(json, "showText"));
  out.start = lenient::parseSeconds(lenient::member(json, "start"));
  out.end = lenient::parseSeconds(lenient::member(json, "end"));
  return out;
}

Json PointerAreaItemDto::toJson() const {
  return {{"index", json(index)},         {"rect", json(rect)},       {"orgText", json(orgText)},
          {"transText", json(transText)}, {"showText", json(showText)}, {"start", json(start)},
          {"end", json(end)}};
}

QString PointerAreaItemDto::toString() const {
  return TextForm(QStringLiteral("PointerAreaItemDto"))
      .field(QStringLiteral("index"), index)
      .field(QStringLiteral("rect"), rect)
      .field(QStringLiteral("orgText"), orgText)
      .field(QStringLiteral("transText"), transText)
      .field(QStringLiteral("showText"), showText)
      .field(QStringLiteral("start"), start)
      .field(QStringLiteral("end"), end)
      .str();
}

PointerAreaItem PointerAreaItemDto::toEntity() const {
  PointerAreaItem out;
  out.index = index;
  out.rect = rect.toEntity();
  out.orgText = orgText;
  out.transText = transText;
  out.showText = showText;
  if (const auto range = readingTimeRange(start, end)) {
    out.start = range->first;
    out.end = range->second;
  }
  return out;
}

// ---- PointerAreaDto ----

PointerAreaDto PointerAreaDto::fromJson(const JsonReader& json) {
  json.asObject();
  PointerAreaDto out;
  out.pageIndex = lenient::parsePageIndex(lenient::member(json, "pageIndex"));
  out.showPointReadIndex = lenient::parseBool(lenient::member(json, "showPointReadIndex"));
  out.items = lenient::objectList<PointerAreaItemDto>(json, "items");
  return out;
}

Json PointerAreaDto::toJson() const {
  return {{"pageIndex", json(pageIndex)}, {"showPointReadIndex", json(showPointReadIndex)}, {"items", json(items)}};
}

QString PointerAreaDto::toString() const {
  return TextForm(QStringLiteral("PointerAreaDto"))
      .field(QStringLiteral("pageIndex"), pageIndex)
      .field(QStringLiteral("showPointReadIndex"), showPointReadIndex)
      .field(QStringLiteral("items"), items)
      .str();
}

// ---- ChapterDetailDto ----

ChapterDetailDto ChapterDetailDto::fromJson(const JsonReader& json) {
  json.asObject();
  ChapterDetailDto out;
  out.id = json.requireIntTruncated("id");
  out.startTime = lenient::parseSeconds(lenient::member(json, "startTime"));
  out.endTime = lenient::parseSeconds(lenient::member(json, "endTime"));
  out.text = json.optQString("text");
  out.translation = json.optQString("translation");
  out.audioUrl = json.optQString("audioUrl");
  return out;
}

Json ChapterDetailDto::toJson() const {
  return {{"id", json(id)},       {"startTime", json(startTime)},     {"endTime", json(endTime)},
          {"text", json(text)},   {"translation", json(translation)}, {"audioUrl", json(audioUrl)}};
}

QString ChapterDetailDto::toString() const {
  return TextForm(QStringLiteral("ChapterDetailDto"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("startTime"), startTime)
      .field(QStringLiteral("endTime"), endTime)
      .field(QStringLiteral("text"), text)
      .field(QStringLiteral("translation"), translation)
      .field(QStringLiteral("audioUrl"), audioUrl)
      .str();
}

ChapterDetail ChapterDetailDto::toEntity() const {
  ChapterDetail out;
  out.id = id;
  if (const auto range = readingTimeRange(startTime, endTime)) {
    out.startTime = range->first;
    out.endTime = range->second;
  }
  out.text = text;
  out.translation = translation;
  out.audioUrl = audioUrl;
  return out;
}

// ---- PageInfoDto ----

PageInfoDto PageInfoDto::fromJson(const JsonReader& json) {
  json.asObject();
  PageInfoDto out;
  out.id = json.requireIntTruncated("id");
  out.index = json.requireIntTruncated("index");
  out.imageUrl = json.requireQString("imageUrl");
  out.text = json.optQString("text");
  out.translation = json.optQString("translation");
  out.audioUrl = json.optQString("audioUrl");
  out.chapterDetails = lenient::objectList<ChapterDetailDto>(json, "chapterDetails");
  return out;
}

Json PageInfoDto::toJson() const {
  return {{"id", json(id)},
          {"index", json(index)},
          {"imageUrl", json(imageUrl)},
          {"text", json(text)},
          {"translation", json(translation)},
          {"audioUrl", json(audioUrl)},
          {"chapterDetails", json(chapterDetails)}};
}

QString PageInfoDto::toString() const {
  return TextForm(QStringLiteral("PageInfoDto"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("index"), index)
      .field(QStringLiteral("imageUrl"), imageUrl)
      .field(QStringLiteral("text"), text)
      .field(QStringLiteral("translation"), translation)
      .field(QStringLiteral("audioUrl"), audioUrl)
      .field(QStringLiteral("chapterDetails"), chapterDetails)
      .str();
}

PageInfo PageInfoDto::toEntity() const {
  PageInfo out;
  out.id = id;
  out.index = index;
  out.imageUrl = imageUrl;
  out.text = text;
  out.translation = translation;
  out.audioUrl = audioUrl;
  out.chapterDetails.reserve(chapterDetails.size());
  for (const auto& chapter : chapterDetails) out.chapterDetails.push_back(chapter.toEntity());
  return out;
}

// ---- BookInfoDto ----

BookInfoDto BookInfoDto::fromJson(const JsonReader& json) {
  json.asObject();
  BookInfoDto out;
  out.id = json.requireIntTruncated("id");
  out.albumId = json.optIntTruncated("albumId");
  out.groupId = json.optIntTruncated("groupId");
  out.title = json.requireQString("title");
  out.cover = json.optQString("cover");
  out.resourceType = json.requireQString("resourceType");
  out.audioUrl = json.optQString("audioUrl");
  out.videoUrl = json.optQString("videoUrl");
  out.preBookId = json.optIntTruncated("preBookId");
  out.nextBookId = json.optIntTruncated("nextBookId");
  return out;
}

Json BookInfoDto::toJson() const {
  return {{"id", json(id)},
          {"albumId", json(albumId)},
          {"groupId", json(groupId)},
          {"title", json(title)},
          {"cover", json(cover)},
          {"resourceType", json(resourceType)},
          {"audioUrl", json(audioUrl)},
          {"videoUrl", json(videoUrl)},
          {"preBookId", json(preBookId)},
          {"nextBookId", json(nextBookId)}};
}

QString BookInfoDto::toString() const {
  return TextForm(QStringLiteral("BookInfoDto"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("albumId"), albumId)
      .field(QStringLiteral("groupId"), groupId)
      .field(QStringLiteral("title"), title)
      .field(QStringLiteral("cover"), cover)
      .field(QStringLiteral("resourceType"), resourceType)
      .field(QStringLiteral("audioUrl"), audioUrl)
      .field(QStringLiteral("videoUrl"), videoUrl)
      .field(QStringLiteral("preBookId"), preBookId)
      .field(QStringLiteral("nextBookId"), nextBookId)
      .str();
}

BookInfo BookInfoDto::toEntity() const {
  const auto positive = [](std::optional<qint64> id) { return id && *id > 0 ? id : std::nullopt; };
  BookInfo out;
  out.id = id;
  out.albumId = albumId;
  out.groupId = groupId;
  out.title = title;
  out.cover = cover;
  out.resourceType = resourceType;
  out.audioUrl = audioUrl;
  out.videoUrl = videoUrl;
  out.preBookId = positive(preBookId);
  out.nextBookId = positive(nextBookId);
  return out;
}

// ---- ReadingRecordDto ----

ReadingRecordDto ReadingRecordDto::fromJson(const JsonReader& json) {
  json.asObject();
  ReadingRecordDto out;
  out.readCount = json.requireIntTruncated("readCount");
  out.readTime = json.requireIntTruncated("readTime");
  out.lastScore = json.optQString("lastScore");
  return out;
}

Json ReadingRecordDto::toJson() const {
  return {{"readCount", json(readCount)}, {"readTime", json(readTime)}, {"lastScore", json(lastScore)}};
}

QString ReadingRecordDto::toString() const {
  return TextForm(QStringLiteral("ReadingRecordDto"))
      .field(QStringLiteral("readCount"), readCount)
      .field(QStringLiteral("readTime"), readTime)
      .field(QStringLiteral("lastScore"), lastScore)
      .str();
}

ReadingRecord ReadingRecordDto::toEntity() const { return {}; }

// ---- BookDetailDto ----

BookDetailDto BookDetailDto::fromJson(const JsonReader& json) {
  json.asObject();
  BookDetailDto out;
  out.book = BookInfoDto::fromJson(json.requireObject("book"));
  out.pages = lenient::objectList<PageInfoDto>(json, "pages");
  out.pointerAreas = lenient::objectList<PointerAreaDto>(json, "pointerAreas");
  if (const auto record = json.optObject("readingRecord")) out.readingRecord = ReadingRecordDto::fromJson(*record);
  return out;
}

Json BookDetailDto::toJson() const {
  return {{"book", json(book)},
          {"pages", json(pages)},
          {"pointerAreas", json(pointerAreas)},
          {"readingRecord", json(readingRecord)}};
}

QString BookDetailDto::toString() const {
  return TextForm(QStringLiteral("BookDetailDto"))
      .field(QStringLiteral("book"), book)
      .field(QStringLiteral("pages"), pages)
      .field(QStringLiteral("pointerAreas"), pointerAreas)
      .field(QStringLiteral("readingRecord"), readingRecord)
      .str();
}

BookDetail BookDetailDto::toEntity() const {
  BookDetail out;
  out.book = book.toEntity();
  out.pages.reserve(pages.size());
  for (const auto& page : pages) out.pages.push_back(page.toEntity());
  const auto pageCount = static_cast<qint64>(pages.size());
  for (const auto& area : pointerAreas) {
    if (area.pageIndex < 0 || area.pageIndex >= pageCount) continue;
    PointerArea entity;
    entity.pageIndex = area.pageIndex;
    entity.items.reserve(area.items.size());
    for (const auto& item : area.items) entity.items.push_back(item.toEntity());
    out.pointerAreas.push_back(std::move(entity));
  }
  if (readingRecord) out.readingRecord = readingRecord->toEntity();
  return out;
}

size_t qHash(const PointerAreaRectDto& value, size_t seed) { return lenient::hashOf(value, seed); }
size_t qHash(const PointerAreaItemDto& value, size_t seed) { return lenient::hashOf(value, seed); }
size_t qHash(const PointerAreaDto& value, size_t seed) { return lenient::hashOf(value, seed); }
size_t qHash(const ChapterDetailDto& value, size_t seed) { return lenient::hashOf(value, seed); }
size_t qHash(const PageInfoDto& value, size_t seed) { return lenient::hashOf(value, seed); }
size_t qHash(const BookInfoDto& value, size_t seed) { return lenient::hashOf(value, seed); }
size_t qHash(const ReadingRecordDto& value, size_t seed) { return lenient::hashOf(value, seed); }
size_t qHash(const BookDetailDto& value, size_t seed) { return lenient::hashOf(value, seed); }

}  // namespace lk
