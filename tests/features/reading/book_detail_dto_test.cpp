// The book-detail records: the lenient readers as tabled, the strict fields
// that fail the whole payload, and the conversion to the reader's entities.
#include "features/reading/data/models/book_detail_dto.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

Json parse(const char* text) { return Json::parse(text); }

BookDetailDto readDetail(const Json& json) { return BookDetailDto::fromJson(JsonReader(json)); }

// A payload of `pages` pages (ids 1..n) and the given tap areas.
Json payload(int pages, Json areas = Json::array()) {
  Json list = Json::array();
  for (int i = 0; i < pages; ++i)
    list.push_back({{"id", i + 1}, {"index", i + 1}, {"imageUrl", "http://h/p" + std::to_string(i) + ".png"}});
  return {{"book", {{"id", 7}, {"title", "Sam"}, {"resourceType", "picture_book"}}},
          {"pages", list},
          {"pointerAreas", areas}};
}

// One tap area whose member `key` is `value` (raw JSON text; "absent" leaves it out).
Json areaWith(const char* key, const char* value) {
  Json area = {{"items", Json::array()}};
  if (std::string(value) != "absent") area[key] = parse(value);
  return area;
}

Json itemWith(const char* key, const char* value) {
  Json item = {{"rect", Json::object()}};
  if (std::string(value) != "absent") item[key] = parse(value);
  return item;
}

struct LenientCase {
  const char* value;
  double expected;
};

TEST(BookDetailDtoTest, PageIndexOfATapArea) {
  const LenientCase cases[] = {{R"("2")", 2},  {"2.9", 2},      {R"(" 3 ")", 3}, {R"("0x1f")", 31}, {R"("2.0")", -1},
                               {R"("abc")", -1}, {"true", -1},  {"null", -1},    {"absent", -1},   {"-2.7", -2},
                               {"[1]", -1},    {"1e300", -1}};
  for (const auto& c : cases) {
    const auto area = PointerAreaDto::fromJson(JsonReader(areaWith("pageIndex", c.value)));
    EXPECT_EQ(area.pageIndex, static_cast<qint64>(c.expected)) << c.value;
  }
}

TEST(BookDetailDtoTest, FlagsReadByTheirOwnRules) {
  const struct {
    const char* value;
    bool showPointReadIndex;
    bool showText;
  } cases[] = {
      {R"("true")", true, true},   {R"("TRUE")", true, false}, {R"("True")", true, false}, {R"("1")", false, true},
      {R"("yes")", false, false},  {R"("0")", false, false},   {R"("false")", false, false}, {"1", true, true},
      {"0.5", true, true},         {"0", false, false},        {"2", true, true},          {"false", false, false},
      {"true", true, true},        {"null", false, false},     {"absent", false, false},   {"{}", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PointerAreaDto::fromJson(JsonReader(areaWith("showPointReadIndex", c.value))).showPointReadIndex,
              c.showPointReadIndex)
        << c.value;
    EXPECT_EQ(PointerAreaItemDto::fromJson(JsonReader(itemWith("showText", c.value))).showText, c.showText) << c.value;
  }
}

TEST(BookDetailDtoTest, RectangleNumbersAndTapAreaIndex) {
  const LenientCase doubles[] = {{R"("12.5")", 12.5}, {"7", 7.0},     {R"("abc")", 0}, {"null", 0},    {"absent", 0},
                                 {"true", 0},         {R"(" -3e2 ")", -300}, {R"("NaN")", 0}, {R"("1e999")", 0}};
  for (const auto& c : doubles) {
    Json rect = Json::object();
    if (std::string(c.value) != "absent") rect["x"] = parse(c.value);
    EXPECT_EQ(PointerAreaRectDto::fromJson(JsonReader(rect)).x, c.expected) << c.value;
  }
  const LenientCase ints[] = {{R"("4")", 4}, {"4.8", 4}, {R"("abc")", 0}, {"true", 0}, {"null", 0}, {R"("4.0")", 0}};
  for (const auto& c : ints)
    EXPECT_EQ(PointerAreaItemDto::fromJson(JsonReader(itemWith("index", c.value))).index, static_cast<qint64>(c.expected))
        << c.value;
}

TEST(BookDetailDtoTest, SecondsAreReadLenientlyAndOnlyAValidRangeReachesTheEntity) {
  const struct {
    const char* start;
    const char* end;
    std::optional<double> entityStart;
    std::optional<double> entityEnd;
  } cases[] = {
      {R"("1.5")", "3", 1.5, 3.0},     {"0", "0.5", 0.0, 0.5},          {"2", "2", {}, {}},
      {"-1", "2", {}, {}},             {"absent", "2", {}, {}},         {R"("x")", "2", {}, {}},
      {R"("NaN")", "2", {}, {}},       {"1", R"("Infinity")", {}, {}}, {"true", "2", {}, {}},
      {"3", "1", {}, {}},
  };
  for (const auto& c : cases) {
    Json chapter = {{"id", 1}};
    if (std::string(c.start) != "absent") chapter["startTime"] = parse(c.start);
    chapter["endTime"] = parse(c.end);
    const auto entity = ChapterDetailDto::fromJson(JsonReader(chapter)).toEntity();
    EXPECT_EQ(entity.startTime, c.entityStart) << c.start << " " << c.end;
    EXPECT_EQ(entity.endTime, c.entityEnd) << c.start << " " << c.end;

    Json item = {{"rect", Json::object()}, {"end", parse(c.end)}};
    if (std::string(c.start) != "absent") item["start"] = parse(c.start);
    const auto area = PointerAreaItemDto::fromJson(JsonReader(item)).toEntity();
    EXPECT_EQ(area.start, c.entityStart);
    EXPECT_EQ(area.end, c.entityEnd);
  }
  // The record keeps what it could read, even when the range is unusable.
  const auto dto = ChapterDetailDto::fromJson(JsonReader(parse(R"({"id":1,"startTime":"2","endTime":2})")));
  EXPECT_EQ(dto.startTime, 2.0);
  EXPECT_EQ(dto.endTime, 2.0);
}

TEST(BookDetailDtoTest, StrictFieldsFailTheWholePayload) {
  const struct {
    const char* name;
    std::function<void(Json&)> change;
    std::string path;
  } cases[] = {
      {"book id as text", [](Json& j) { j["book"]["id"] = "7"; }, "book.id"},
      {"book missing", [](Json& j) { j.erase("book"); }, "book"},
      {"title missing", [](Json& j) { j["book"].erase("title"); }, "book.title"},
      {"cover a number", [](Json& j) { j["book"]["cover"] = 3; }, "book.cover"},
      {"album id as text", [](Json& j) { j["book"]["albumId"] = "3"; }, "book.albumId"},
      {"pages an object", [](Json& j) { j["pages"] = Json::object(); }, "pages"},
      {"page not an object", [](Json& j) { j["pages"][0] = 5; }, "pages[0]"},
      {"page index null", [](Json& j) { j["pages"][0]["index"] = nullptr; }, "pages[0].index"},
      {"image url missing", [](Json& j) { j["pages"][0].erase("imageUrl"); }, "pages[0].imageUrl"},
      {"chapter id missing", [](Json& j) { j["pages"][0]["chapterDetails"] = parse(R"([{"text":"a"}])"); },
       "pages[0].chapterDetails[0].id"},
      {"chapter text a number", [](Json& j) { j["pages"][0]["chapterDetails"] = parse(R"([{"id":1,"text":2}])"); },
       "pages[0].chapterDetails[0].text"},
      {"area not an object", [](Json& j) { j["pointerAreas"] = parse("[1]"); }, "pointerAreas[0]"},
      {"rect missing", [](Json& j) { j["pointerAreas"] = parse(R"([{"items":[{}]}])"); }, "pointerAreas[0].items[0].rect"},
      {"items a text", [](Json& j) { j["pointerAreas"] = parse(R"([{"items":"x"}])"); }, "pointerAreas[0].items"},
      {"reading record a list", [](Json& j) { j["readingRecord"] = Json::array(); }, "readingRecord"},
      {"read count missing", [](Json& j) { j["readingRecord"] = parse(R"({"readTime":1})"); }, "readingRecord.readCount"},
  };
  for (const auto& c : cases) {
    Json json = payload(1);
    c.change(json);
    try {
      readDetail(json);
      ADD_FAILURE() << c.name << ": read without error";
    } catch (const JsonReadError& e) {
      EXPECT_EQ(e.path(), c.path) << c.name;
    }
  }
}

TEST(BookDetailDtoTest, TheEntityKeepsDeliveredOrderAndDropsAreasOfMissingPages) {
  Json json = payload(3, parse(R"([{"pageIndex":-1},{"pageIndex":3},{"pageIndex":0,"items":[{"index":"4","rect":{}}]},
                                  {"pageIndex":"2","showPointReadIndex":true}])"));
  json["pages"][0]["index"] = 3;
  json["pages"][1]["index"] = 1;
  json["pages"][2]["index"] = 2;
  json["book"]["preBookId"] = 0;
  json["book"]["nextBookId"] = 12.7;
  json["book"]["albumId"] = -3;
  json["readingRecord"] = parse(R"({"readCount":2.9,"readTime":10,"lastScore":"A"})");
  const auto dto = readDetail(json);
  EXPECT_EQ(dto.readingRecord->readCount, 2);

  const BookDetail detail = dto.toEntity();
  ASSERT_EQ(detail.pages.size(), 3u);
  EXPECT_EQ(detail.pages[0].index, 3);
  EXPECT_EQ(detail.pages[1].index, 1);
  EXPECT_EQ(detail.pages[2].index, 2);
  ASSERT_EQ(detail.pointerAreas.size(), 2u);
  EXPECT_EQ(detail.pointerAreas[0].pageIndex, 0);
  EXPECT_EQ(detail.pointerAreas[0].items[0].index, 4);
  EXPECT_EQ(detail.pointerAreas[1].pageIndex, 2);
  EXPECT_EQ(detail.book.preBookId, std::nullopt);
  EXPECT_EQ(detail.book.nextBookId, 12);
  EXPECT_EQ(detail.book.albumId, -3);  // only the neighbours need to be positive
  EXPECT_TRUE(detail.readingRecord.has_value());

  const auto bare = readDetail(parse(R"({"book":{"id":1,"title":"t","resourceType":"picture_book"},
                                          "pages":null,"pointerAreas":[{"pageIndex":0}]})"))
                        .toEntity();
  EXPECT_TRUE(bare.pages.empty());
  EXPECT_TRUE(bare.pointerAreas.empty());
  EXPECT_FALSE(bare.readingRecord.has_value());
}

TEST(BookDetailDtoTest, WritesBackInTableOrderWithNullsAndFloatsAndReadsItsOwnOutput) {
  Json json = payload(1, parse(R"([{"pageIndex":"0","showPointReadIndex":"TRUE",
      "items":[{"index":2,"rect":{"x":"1","y":2,"width":3.5,"height":4},"showText":"1","start":"0.5","end":1}]}])"));
  json["pages"][0]["chapterDetails"] = parse(R"([{"id":9,"startTime":0,"endTime":"1.25","audioUrl":"http://h/c.mp3"}])");
  const auto dto = readDetail(json);
  const Json out = dto.toJson();
  EXPECT_EQ(out.dump(),
            R"({"book":{"id":7,"albumId":null,"groupId":null,"title":"Sam","cover":null,"resourceType":"picture_book",)"
            R"("audioUrl":null,"videoUrl":null,"preBookId":null,"nextBookId":null},)"
            R"("pages":[{"id":1,"index":1,"imageUrl":"http://h/p0.png","text":null,"translation":null,"audioUrl":null,)"
            R"("chapterDetails":[{"id":9,"startTime":0.0,"endTime":1.25,"text":null,"translation":null,)"
            R"("audioUrl":"http://h/c.mp3"}]}],)"
            R"("pointerAreas":[{"pageIndex":0,"showPointReadIndex":true,"items":[{"index":2,)"
            R"("rect":{"x":1.0,"y":2.0,"width":3.5,"height":4.0},"orgText":null,"transText":null,"showText":true,)"
            R"("start":0.5,"end":1.0}]}],"readingRecord":null})");
  const auto again = readDetail(out);
  EXPECT_EQ(again, dto);
  EXPECT_EQ(qHash(again), qHash(dto));
  EXPECT_TRUE(dto.toString().startsWith(QStringLiteral("BookDetailDto(book: BookInfoDto(id: 7")));
}

}  // namespace
}  // namespace lk
