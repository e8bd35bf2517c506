// Validation of the bookshelf home records as the service sends them: every
// rule with its message, the version pick, the statuses and the ordering.
#include "features/bookshelf/data/bookshelf_home_config_format.h"

#include <gtest/gtest.h>

#include <functional>

#include "features/bookshelf/domain/exceptions/bookshelf_config_format_exception.h"

namespace lk {
namespace {

using Format = BookshelfHomeConfigFormat;
using Status = BookshelfConfigStatus;
using Change = std::function<void(Json&)>;
const QString kVersion = QStringLiteral("2.5.15");

Json formatRecord(const char* key, const Json& versions) { return Json{{"k", key}, {"v", versions.dump()}}; }

Json config(const char* listKey, Json items) {
  return Json{{"schemaVersion", 1}, {"enabled", true}, {listKey, std::move(items)}};
}

Json entryRecords(const Json& items) {
  return Json::array({formatRecord(Format::entryConfigKey, {{"new_def", Json::array({config("entries", items)})}})});
}

Json sectionRecords(const Json& items) {
  return Json::array({formatRecord(Format::sectionConfigKey, {{"new_def", Json::array({config("sections", items)})}})});
}

Json changed(Json value, const Change& change) {
  change(value);
  return value;
}

Json baseEntry() {
  return Json::parse(R"({"entryKey": "picture", "enabled": true,
    "action": {"type": "catalog", "presentation": "category_list", "resourceType": "picture_book",
               "subCategoryCode": "lv1"},
    "title": "绘本", "iconKey": "book", "sortOrder": 1, "iconUrl": "https://cdn.example.com/i.png"})");
}

Json baseCategorySection() {
  return Json::parse(R"({"sectionKey": "hot", "title": "热门", "enabled": true, "sortOrder": 1,
    "displayLimit": 6,
    "dataSource": {"type": "category", "resourceType": "picture_book", "subCategoryCode": "lv1"},
    "moreAction": {"type": "catalog", "presentation": "existing_catalog",
                   "resourceType": "picture_book", "subCategoryCode": "lv1"}})");
}

Json baseWordBookSection() {
  return Json::parse(R"({"sectionKey": "words", "title": "单词书", "enabled": true, "sortOrder": 2,
    "dataSource": {"type": "word_book_categories", "layout": "grid", "items": [
      {"itemKey": "b", "title": "初中", "sortOrder": 1, "enabled": true, "categoryId": 2},
      {"itemKey": "a", "title": "小学", "sortOrder": 1, "enabled": true, "categoryId": 1},
      {"itemKey": "c", "title": "高中", "sortOrder": 0, "enabled": false}]},
    "moreAction": {"type": "word_book_catalog", "categoryId": 7}})");
}

// Empty message: the record is accepted.
struct Case {
  const char* name;
  Change change;
  const char* message;
};

QString rejection(const std::function<void()>& decide) {
  try {
    decide();
  } catch (const BookshelfConfigFormatException& error) {
    return error.message();
  }
  return QString();
}

void runEntryCases(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    const Json records = entryRecords(Json::array({changed(baseEntry(), c.change)}));
    EXPECT_EQ(rejection([&] { Format::decideEntries(records, kVersion); }).toStdString(), c.message) << c.name;
  }
}

void runSectionCases(const Json& base, const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    const Json records = sectionRecords(Json::array({changed(base, c.change)}));
    EXPECT_EQ(rejection([&] { Format::decideSections(records, kVersion); }).toStdString(), c.message) << c.name;
  }
}

TEST(BookshelfHomeConfigFormatTest, EntryRules) {
  runEntryCases({
      {"valid", [](Json&) {}, ""},
      {"blank key", [](Json& e) { e["entryKey"] = "  "; }, "Expected nonempty string"},
      {"no key", [](Json& e) { e.erase("entryKey"); }, "Expected nonempty string"},
      {"enabled as text", [](Json& e) { e["enabled"] = "true"; }, "Invalid enabled"},
      {"no action", [](Json& e) { e.erase("action"); }, "Expected object"},
      {"listening without action",
       [](Json& e) {
         e["entryKey"] = "listening";
         e.erase("action");
       },
       ""},
      {"empty action resource type", [](Json& e) { e["action"]["resourceType"] = ""; }, "Expected nonempty string"},
      {"numeric sub-category code", [](Json& e) { e["action"]["subCategoryCode"] = 3; }, "Expected nonempty string"},
      {"enabled with jump action", [](Json& e) { e["action"]["type"] = "jump"; }, "Unsupported catalog action"},
      {"disabled with jump action",
       [](Json& e) {
         e["action"]["type"] = "jump";
         e["enabled"] = false;
       },
       ""},
      {"enabled without presentation", [](Json& e) { e["action"].erase("presentation"); },
       "Unsupported catalog action"},
      {"unknown presentation", [](Json& e) { e["action"]["presentation"] = "grid"; }, "Unsupported catalog action"},
      {"catalog without resource type", [](Json& e) { e["action"].erase("resourceType"); }, "Expected nonempty string"},
      {"no title", [](Json& e) { e.erase("title"); }, "Expected nonempty string"},
      {"empty icon key", [](Json& e) { e["iconKey"] = ""; }, "Expected nonempty string"},
      {"order with fraction", [](Json& e) { e["sortOrder"] = 2.0; }, "Invalid order"},
      {"order as text", [](Json& e) { e["sortOrder"] = "2"; }, "Invalid order"},
      {"icon of another kind", [](Json& e) { e["iconUrl"] = 5; }, ""},
  });
}

TEST(BookshelfHomeConfigFormatTest, EntryValues) {
  Json listening = baseEntry();
  listening["entryKey"] = "listening";
  listening["sortOrder"] = 0;
  Json picture = baseEntry();
  picture["iconUrl"] = "  https://cdn.example.com/i.png ";
  Json library = baseEntry();
  library["entryKey"] = "library";
  library["iconUrl"] = "ftp://cdn.example.com/i.png";
  library["action"].erase("subCategoryCode");

  const auto region = Format::decideEntries(entryRecords(Json::array({picture, library, listening})), kVersion);
  ASSERT_EQ(region.items.size(), 3u);
  const auto& first = region.items[0];
  EXPECT_EQ(first.entryKey, "listening");
  EXPECT_EQ(first.resourceType, std::nullopt);  // reads no action at all
  EXPECT_EQ(first.subCategoryCode, std::nullopt);
  EXPECT_EQ(region.items[1].entryKey, "library");  // ties ordered by key
  EXPECT_EQ(region.items[1].iconUrl, std::nullopt);
  EXPECT_EQ(region.items[1].subCategoryCode, std::nullopt);
  EXPECT_EQ(region.items[2].iconUrl, QStringLiteral("https://cdn.example.com/i.png"));
  EXPECT_EQ(region.items[2].resourceType, QStringLiteral("picture_book"));
  EXPECT_EQ(region.items[2].subCategoryCode, QStringLiteral("lv1"));
}

TEST(BookshelfHomeConfigFormatTest, CategoryAndShelfSectionRules) {
  runSectionCases(
      baseCategorySection(),
      {
          {"valid", [](Json&) {}, ""},
          {"enabled as number", [](Json& s) { s["enabled"] = 1; }, "Invalid enabled"},
          {"no data source", [](Json& s) { s.erase("dataSource"); }, "Expected object"},
          {"blank data source type", [](Json& s) { s["dataSource"]["type"] = " "; }, "Expected nonempty string"},
          {"more action as text", [](Json& s) { s["moreAction"] = "x"; }, "Expected object"},
          {"empty data source resource type", [](Json& s) { s["dataSource"]["resourceType"] = ""; },
           "Expected nonempty string"},
          {"not a catalog action", [](Json& s) { s["moreAction"]["type"] = "open"; }, "Unsupported catalog action"},
          {"disabled, not a catalog action",
           [](Json& s) {
             s["moreAction"]["type"] = "open";
             s["enabled"] = false;
           },
           ""},
          {"unknown presentation", [](Json& s) { s["moreAction"]["presentation"] = "grid"; },
           "Unsupported catalog action"},
          {"no presentation", [](Json& s) { s["moreAction"].erase("presentation"); }, ""},
          {"other resource type", [](Json& s) { s["moreAction"]["resourceType"] = "song"; },
           "Mismatched category target"},
          {"no data source resource type", [](Json& s) { s["dataSource"].erase("resourceType"); },
           "Mismatched category target"},
          {"code only in the action", [](Json& s) { s["dataSource"].erase("subCategoryCode"); },
           "Mismatched category target"},
          {"no code on either side",
           [](Json& s) {
             s["dataSource"].erase("subCategoryCode");
             s["moreAction"]["subCategoryCode"] = nullptr;
           },
           ""},
          {"shelf with shelf action",
           [](Json& s) {
             s["dataSource"] = {{"type", "my_bookshelf"}};
             s["moreAction"] = {{"type", "my_bookshelf_more"}};
           },
           ""},
          {"shelf with catalog action",
           [](Json& s) {
             s["dataSource"] = {{"type", "my_bookshelf"}};
           },
           "Invalid bookshelf action"},
          {"unknown source", [](Json& s) { s["dataSource"]["type"] = "ranking"; }, "Unsupported data source"},
          {"disabled unknown source",
           [](Json& s) {
             s["dataSource"]["type"] = "ranking";
             s["enabled"] = false;
           },
           ""},
          {"no section key", [](Json& s) { s.erase("sectionKey"); }, "Expected nonempty string"},
          {"empty title", [](Json& s) { s["title"] = ""; }, "Expected nonempty string"},
          {"order with fraction", [](Json& s) { s["sortOrder"] = 1.5; }, "Invalid order"},
      });
}

TEST(BookshelfHomeConfigFormatTest, SectionDisplayLimit) {
  const std::vector<std::pair<Json, qint64>> cases = {{0, 1},        {25, 10}, {"5", 10}, {3.5, 10},
                                                      {nullptr, 10}, {4, 4},   {-3, 1}};
  for (const auto& [limit, expected] : cases) {
    Json section = baseCategorySection();
    section["displayLimit"] = limit;
    const auto region = Format::decideSections(sectionRecords(Json::array({section})), kVersion);
    ASSERT_EQ(region.items.size(), 1u);
    EXPECT_EQ(region.items[0].displayLimit, expected) << limit.dump();
  }
  Json section = baseCategorySection();
  section.erase("displayLimit");
  EXPECT_EQ(Format::decideSections(sectionRecords(Json::array({section})), kVersion).items[0].displayLimit, 10);
}

TEST(BookshelfHomeConfigFormatTest, CategorySectionValues) {
  Json noPresentation = baseCategorySection();
  noPresentation["sectionKey"] = "new";
  noPresentation["moreAction"].erase("presentation");
  const auto region =
      Format::decideSections(sectionRecords(Json::array({baseCategorySection(), noPresentation})), kVersion);
  ASSERT_EQ(region.items.size(), 2u);
  const auto& hot = region.items[0];
  EXPECT_EQ(hot.sectionKey, "hot");
  EXPECT_TRUE(hot.isCategory());
  EXPECT_EQ(hot.displayLimit, 6);
  EXPECT_EQ(hot.resourceType, QStringLiteral("picture_book"));
  EXPECT_EQ(hot.subCategoryCode, QStringLiteral("lv1"));
  EXPECT_EQ(hot.morePresentation, QStringLiteral("existing_catalog"));
  EXPECT_EQ(hot.buttonLayout, "wrap");
  EXPECT_TRUE(hot.categoryButtons.empty());
  EXPECT_EQ(hot.moreCategoryId, std::nullopt);
  EXPECT_EQ(region.items[1].morePresentation, std::nullopt);
}

TEST(BookshelfHomeConfigFormatTest, WordBookSectionRules) {
  runSectionCases(
      baseWordBookSection(),
      {
          {"valid", [](Json&) {}, ""},
          {"null layout", [](Json& s) { s["dataSource"]["layout"] = nullptr; }, "Invalid word book button layout"},
          {"unknown layout", [](Json& s) { s["dataSource"]["layout"] = "list"; }, "Invalid word book button layout"},
          {"catalog more action", [](Json& s) { s["moreAction"]["type"] = "catalog"; },
           "Invalid word book catalog action"},
          {"disabled, catalog more action",
           [](Json& s) {
             s["moreAction"]["type"] = "catalog";
             s["enabled"] = false;
           },
           "Invalid word book catalog action"},
          {"zero more category", [](Json& s) { s["moreAction"]["categoryId"] = 0; },
           "Expected positive word book category ID"},
          {"text more category", [](Json& s) { s["moreAction"]["categoryId"] = "7"; },
           "Expected positive word book category ID"},
          {"null more category", [](Json& s) { s["moreAction"]["categoryId"] = nullptr; }, ""},
          {"no buttons", [](Json& s) { s["dataSource"].erase("items"); }, "Invalid word book category buttons"},
          {"disabled, no buttons",
           [](Json& s) {
             s["dataSource"].erase("items");
             s["enabled"] = false;
           },
           "Invalid word book category buttons"},
          {"empty buttons", [](Json& s) { s["dataSource"]["items"] = Json::array(); }, ""},
          {"button not an object", [](Json& s) { s["dataSource"]["items"].push_back(5); }, "Expected object"},
          {"blank button key", [](Json& s) { s["dataSource"]["items"][0]["itemKey"] = ""; },
           "Expected nonempty string"},
          {"key shared with a disabled button", [](Json& s) { s["dataSource"]["items"][2]["itemKey"] = "a"; },
           "Duplicate word book button key"},
          {"button without title", [](Json& s) { s["dataSource"]["items"][0].erase("title"); },
           "Expected nonempty string"},
          {"button order with fraction", [](Json& s) { s["dataSource"]["items"][0]["sortOrder"] = 1.0; },
           "Invalid order"},
          {"button enabled missing", [](Json& s) { s["dataSource"]["items"][0].erase("enabled"); }, "Invalid enabled"},
          {"negative button category", [](Json& s) { s["dataSource"]["items"][0]["categoryId"] = -1; },
           "Expected positive word book category ID"},
          {"enabled button without category", [](Json& s) { s["dataSource"]["items"][0].erase("categoryId"); },
           "Missing word book category ID"},
          {"no section key", [](Json& s) { s["sectionKey"] = nullptr; }, "Expected nonempty string"},
          {"order as text", [](Json& s) { s["sortOrder"] = "2"; }, "Invalid order"},
      });
}

TEST(BookshelfHomeConfigFormatTest, WordBookSectionValues) {
  Json wrap = baseWordBookSection();
  wrap["sectionKey"] = "words2";
  wrap["dataSource"].erase("layout");
  wrap["moreAction"].erase("categoryId");
  const auto region = Format::decideSections(sectionRecords(Json::array({baseWordBookSection(), wrap})), kVersion);
  ASSERT_EQ(region.items.size(), 2u);
  const auto& words = region.items[0];
  EXPECT_TRUE(words.isWordBookCategories());
  EXPECT_EQ(words.displayLimit, 10);
  EXPECT_EQ(words.buttonLayout, "grid");
  EXPECT_EQ(words.moreCategoryId, 7);
  EXPECT_EQ(words.resourceType, std::nullopt);
  // The disabled button is gone; equal orders fall back to the key.
  ASSERT_EQ(words.categoryButtons.size(), 2u);
  EXPECT_EQ(words.categoryButtons[0].itemKey, "a");
  EXPECT_EQ(words.categoryButtons[0].categoryId, 1);
  EXPECT_EQ(words.categoryButtons[1].itemKey, "b");
  EXPECT_EQ(region.items[1].buttonLayout, "wrap");
  EXPECT_EQ(region.items[1].moreCategoryId, std::nullopt);
}

// The entries record with one version wrapper under "new_def".
Json entryRecordWith(const Json& wrapper) {
  return Json::array({formatRecord(Format::entryConfigKey, Json{{"new_def", wrapper}})});
}

Json entryRecordWithConfig(const Change& change) {
  return entryRecordWith(Json::array({changed(config("entries", Json::array({baseEntry()})), change)}));
}

TEST(BookshelfHomeConfigFormatTest, RecordRules) {
  const Json goodConfig = config("entries", Json::array({baseEntry()}));
  struct RecordCase {
    const char* name;
    Json records;
    const char* message;  // empty: accepted
    Status status;
  };
  const Json one = Json::array({goodConfig});
  const std::vector<RecordCase> cases = {
      {"no record", Json::array({5, "x", Json{{"k", "other"}, {"v", "{}"}}}), "", Status::missing},
      {"two records", Json::array({entryRecordWith(one)[0], Json{{"k", 3}}, entryRecordWith(one)[0]}), "Duplicate key",
       Status::invalid},
      {"v as object", Json::array({Json{{"k", Format::entryConfigKey}, {"v", Json::object()}}}), "v must be a string",
       Status::invalid},
      {"v not an object", Json::array({Json{{"k", Format::entryConfigKey}, {"v", "[]"}}}), "Expected object",
       Status::invalid},
      {"v not JSON", Json::array({Json{{"k", Format::entryConfigKey}, {"v", "{"}}}), "Invalid JSON", Status::invalid},
      {"other version only", Json::array({formatRecord(Format::entryConfigKey, Json{{"2.5.14", one}})}), "", Status::missing},
      {"wrapper not a list", entryRecordWith(goodConfig), "Invalid version wrapper", Status::invalid},
      {"two configurations", entryRecordWith(Json::array({goodConfig, goodConfig})), "Invalid version wrapper",
       Status::invalid},
      {"empty wrapper", entryRecordWith(Json::array()), "", Status::disabled},
      {"configuration not an object", entryRecordWith(Json::array({5})), "Expected object", Status::invalid},
      {"schema 2", entryRecordWithConfig([](Json& c) { c["schemaVersion"] = 2; }), "Unsupported configuration schema",
       Status::invalid},
      {"schema as text", entryRecordWithConfig([](Json& c) { c["schemaVersion"] = "1"; }),
       "Unsupported configuration schema", Status::invalid},
      {"schema with fraction", entryRecordWithConfig([](Json& c) { c["schemaVersion"] = 1.0; }),
       "Unsupported configuration schema", Status::invalid},
      {"enabled as text", entryRecordWithConfig([](Json& c) { c["enabled"] = "yes"; }),
       "Unsupported configuration schema", Status::invalid},
      {"both item lists", entryRecordWithConfig([](Json& c) { c["sections"] = Json::array(); }),
       "Unsupported configuration schema", Status::invalid},
      {"switched off with broken items", entryRecordWithConfig([](Json& c) {
         c["enabled"] = false;
         c["entries"] = 3;
       }),
       "", Status::disabled},
      {"items not a list", entryRecordWithConfig([](Json& c) { c["entries"] = Json::object(); }),
       "Invalid configuration items", Status::invalid},
      {"no items", entryRecordWithConfig([](Json& c) { c.erase("entries"); }), "Invalid configuration items",
       Status::invalid},
      {"item not an object", entryRecords(Json::array({3})), "Expected object", Status::invalid},
      {"empty items", entryRecords(Json::array()), "", Status::disabled},
      {"all items disabled", entryRecords(Json::array({changed(baseEntry(), [](Json& e) { e["enabled"] = false; })})),
       "", Status::enabled},
      {"key shared with a disabled item",
       entryRecords(Json::array({baseEntry(), changed(baseEntry(), [](Json& e) { e["enabled"] = false; })})),
       "Duplicate item key", Status::invalid},
  };
  for (const auto& c : cases) {
    std::optional<BookshelfConfigRegion<BookshelfHomeEntry>> region;
    const QString message = rejection([&] { region = Format::decideEntries(c.records, kVersion); });
    EXPECT_EQ(message.toStdString(), c.message) << c.name;
    if (c.status == Status::invalid) continue;
    ASSERT_TRUE(region) << c.name;
    EXPECT_EQ(region->status, c.status) << c.name;
    EXPECT_EQ(region->acceptedStatus, c.status) << c.name;
    EXPECT_FALSE(region->fromCache);
    EXPECT_EQ(region->error, std::nullopt);
    if (c.status != Status::enabled) {
      EXPECT_TRUE(region->items.empty()) << c.name;
    }
  }
}

TEST(BookshelfHomeConfigFormatTest, SectionsRecordRefusesEntriesKey) {
  Json withEntries = config("sections", Json::array({baseCategorySection()}));
  withEntries["entries"] = Json::array();
  EXPECT_EQ(rejection([&] {
              Format::decideSections(
                  Json::array({formatRecord(Format::sectionConfigKey, Json{{"new_def", Json::array({withEntries})}})}),
                  kVersion);
            }).toStdString(),
            "Unsupported configuration schema");
}

TEST(BookshelfHomeConfigFormatTest, AppVersionWinsOverFallback) {
  Json versionConfig =
      config("entries", Json::array({changed(baseEntry(), [](Json& e) { e["entryKey"] = "for_version"; })}));
  const Json versions = {{"new_def", Json::array({config("entries", Json::array({baseEntry()}))})},
                         {"2.5.15", Json::array({versionConfig})}};
  const Json records = Json::array({formatRecord(Format::entryConfigKey, versions)});
  const auto region = Format::decideEntries(records, kVersion);
  ASSERT_EQ(region.items.size(), 1u);
  EXPECT_EQ(region.items[0].entryKey, "for_version");
}

TEST(BookshelfHomeConfigFormatTest, ItemsOrderedByOrderThenKey) {
  auto item = [](const char* key, int order) {
    return changed(baseEntry(), [&](Json& e) {
      e["entryKey"] = key;
      e["sortOrder"] = order;
    });
  };
  const auto region = Format::decideEntries(
      entryRecords(Json::array({item("b", 1), item("c", 0), item("a", 1), item("B", 1)})), kVersion);
  QStringList keys;
  for (const auto& entry : region.items) keys << entry.entryKey;
  EXPECT_EQ(keys, QStringList({"c", "B", "a", "b"}));  // keys compare by code unit
}

}  // namespace
}  // namespace lk
