#include "tests/support/fake_service/sample/bookshelf_home_config_sample.h"

namespace lk::test {

namespace {

using Json = nlohmann::ordered_json;

std::string text(const QString& value) { return value.toStdString(); }

Json catalogAction(const char* presentation, const char* resourceType, const char* subCategoryCode = nullptr) {
  Json action = {{"type", "catalog"}, {"presentation", presentation}, {"resourceType", resourceType}};
  if (subCategoryCode) action["subCategoryCode"] = subCategoryCode;
  return action;
}

Json entry(const char* key, const char* title, const char* iconKey, int sortOrder, Json action = nullptr,
           const QString& iconUrl = {}) {
  Json item = {{"entryKey", key}, {"enabled", true}, {"title", title}, {"iconKey", iconKey}, {"sortOrder", sortOrder}};
  if (!action.is_null()) item["action"] = std::move(action);
  if (!iconUrl.isEmpty()) item["iconUrl"] = text(iconUrl);
  return item;
}

Json categorySection(const char* key, const char* title, int sortOrder, int displayLimit, const char* resourceType,
                     const char* subCategoryCode, const char* presentation) {
  Json more = catalogAction(presentation ? presentation : "", resourceType, subCategoryCode);
  if (!presentation) more.erase("presentation");
  return {{"sectionKey", key},
          {"title", title},
          {"enabled", true},
          {"sortOrder", sortOrder},
          {"displayLimit", displayLimit},
          {"dataSource", {{"type", "category"}, {"resourceType", resourceType}, {"subCategoryCode", subCategoryCode}}},
          {"moreAction", std::move(more)}};
}

Json wordBookButton(const char* key, const char* title, int categoryId) {
  return {{"itemKey", key}, {"title", title}, {"sortOrder", categoryId}, {"enabled", true}, {"categoryId", categoryId}};
}

}  // namespace

Json sampleBookshelfEntryConfig(const QString& assetBase) {
  const QString icons = assetBase + QStringLiteral("/sample/icons/");
  const Json entries = Json::array({
      entry("listening", "磨耳朵", "listening", 1),
      entry("vocabulary", "背单词", "vocabulary", 2),
      entry("study_plan", "学习计划", "study_plan", 3),
      entry("picture_library", "绘本馆", "picture_library", 4, catalogAction("library_split", "picture_book"),
            icons + QStringLiteral("category_picture_book.png")),
      entry("chinese_picture_books", "中文绘本", "chinese_picture_books", 5,
            catalogAction("existing_catalog", "picture_chinese_book")),
      entry("cartoon", "看动画", "cartoon", 6, catalogAction("category_list", "cartoon"),
            icons + QStringLiteral("category_cartoon.png")),
  });
  return {{"new_def", Json::array({{{"schemaVersion", 1}, {"enabled", true}, {"entries", entries}}})}};
}

Json sampleBookshelfSectionConfig() {
  const Json sections = Json::array({
      {{"sectionKey", "my_shelf"},
       {"title", "我的书架"},
       {"enabled", true},
       {"sortOrder", 1},
       {"displayLimit", 10},
       {"dataSource", {{"type", "my_bookshelf"}}},
       {"moreAction", {{"type", "my_bookshelf_more"}}}},
      categorySection("level_a", "A级绘本", 2, 6, "picture_book", "level_a", "category_list"),
      categorySection("nursery", "儿歌", 3, 4, "audio", "nursery", "existing_catalog"),
      categorySection("classic_cartoons", "经典动画", 4, 6, "cartoon", "classic", nullptr),
      {{"sectionKey", "word_books"},
       {"title", "单词书"},
       {"enabled", true},
       {"sortOrder", 5},
       {"dataSource",
        {{"type", "word_book_categories"},
         {"layout", "grid"},
         {"items", Json::array({wordBookButton("primary", "小学", 1), wordBookButton("junior", "初中", 2),
                                wordBookButton("senior", "高中", 3)})}}},
       {"moreAction", {{"type", "word_book_catalog"}, {"categoryId", 1}}}},
  });
  return {{"new_def", Json::array({{{"schemaVersion", 1}, {"enabled", true}, {"sections", sections}}})}};
}

}  // namespace lk::test
