// The bookshelf home layout (two records of the remote app configuration) and
// the classic bookshelf's banners, pointing at the sample catalogue: its
// categories, sub-category codes and albums.
#include <QSize>

#include "tests/support/fake_service/fake_route_table.h"
#include "tests/support/fake_service/sample/sample_app_config.h"
#include "tests/support/fake_service/sample/sample_cover.h"

namespace {

using lk::test::FakeRequest;
using lk::test::FakeResponse;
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

Json entryConfig(const QString& assetBase) {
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

Json sectionConfig(const QString&) {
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

const lk::test::SampleAppConfigRecord kEntryRecord("new_app_bookshelf_entry_config", entryConfig);
const lk::test::SampleAppConfigRecord kSectionRecord("new_app_bookshelf_section_config", sectionConfig);

struct SampleBanner {
  const char* id;
  const char* title;
  const char* subtitle;
  const char* tag;
  const char* tagColor;
  const char* linkType;
  const char* linkValue;  // a path under the asset base for web pages
};

const SampleBanner kBanners[] = {
    {"1", "A级绘本上新", "从第一本英文绘本开始", "新书", "green", "native",
     "/category-detail?resourceType=picture_book&title=A%E7%BA%A7%E7%BB%98%E6%9C%AC&subCategoryCode=level_a"},
    {"2", "森林朋友动画", "和小动物一起学英语", "动画", "blue", "native",
     "/album-detail?id=301&type=picture_book_group"},
    {"3", "家长阅读指南", "每天十分钟亲子共读", "指南", "green", "webview", "/sample/pages/parent-guide.html"},
};

QString assetBaseOf(const FakeRequest& request) {
  const QString prefix = request.fullPath.left(request.fullPath.size() - request.path.size());
  return QStringLiteral("http://") + request.header(QStringLiteral("Host")) + prefix;
}

}  // namespace

LK_FAKE_ROUTES(home_config) {
  routes.get("/common/v2/banner/list/tavik/resource_page", [](const FakeRequest& request) {
    const QString base = assetBaseOf(request);
    Json banners = Json::array();
    int order = 1;
    for (const auto& b : kBanners) {
      const QString link = QString::fromUtf8(b.linkValue);
      banners.push_back(
          {{"id", b.id},
           {"title", b.title},
           {"subtitle", b.subtitle},
           {"imageUrl", text(base + QStringLiteral("/sample/banners/banner_") + b.id + ".png")},
           {"tag", b.tag},
           {"tagColor", b.tagColor},
           {"linkType", b.linkType},
           {"linkValue", text(QString::fromUtf8(b.linkType) == QLatin1String("webview") ? base + link : link)},
           {"sortOrder", order++}});
    }
    return FakeResponse::ok({{"banners", banners}});
  });

  routes.get("/sample/banners/*", [](const FakeRequest& request) {
    for (const auto& b : kBanners) {
      const QString name = QStringLiteral("banner_") + b.id;
      if (request.path.endsWith(QLatin1Char('/') + name + QStringLiteral(".png"))) {
        return FakeResponse::bytes(lk::test::SampleCover::png(name, QString::fromUtf8(b.title), QSize(750, 300)),
                                   QStringLiteral("image/png"));
      }
    }
    return FakeResponse::text(QStringLiteral("not found"), 404);
  });
}
