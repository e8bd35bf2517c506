#include "tests/support/fake_service/sample/app_config_sample.h"

#include "tests/support/fake_service/sample/bookshelf_home_config_sample.h"

namespace lk::test {

namespace {

using Json = nlohmann::ordered_json;

Json category(const QString& assetBase, const char* code, const char* name, const char* resourceClass,
              bool categoryTabs, int sortOrder) {
  Json entry;
  entry["labelClass"] = code;
  entry["labelName"] = name;
  entry["iconUrl"] = (assetBase + QStringLiteral("/sample/icons/category_") + QString::fromLatin1(code) +
                      QStringLiteral(".png"))
                         .toStdString();
  entry["resourceClass"] = resourceClass;
  entry["categoryTabs"] = categoryTabs;
  entry["sortOrder"] = sortOrder;
  return entry;
}

Json record(int id, const char* key, const Json& value) {
  Json r;
  r["id"] = id;
  r["k"] = key;
  r["v"] = value.dump();
  r["createTime"] = "2024-03-01 09:00:00";
  r["updateTime"] = "2024-06-18 20:30:00";
  return r;
}

}  // namespace

Json sampleResourceTypeConfig(const QString& assetBase) {
  Json byVersion = Json::object();
  byVersion["2.5.15"] = Json::array({
      category(assetBase, "picture_book", "绘本", "picture_book", true, 1),
      category(assetBase, "picture_english_book", "英语教材", "picture_book", true, 2),
      category(assetBase, "cartoon", "动画", "video", false, 3),
      category(assetBase, "learning", "专题动画", "video", false, 4),
      category(assetBase, "audio", "听听", "audio", false, 5),
      category(assetBase, "download", "资料下载", "download", false, 6),
  });
  byVersion["new_def"] = Json::array({
      category(assetBase, "picture_book", "绘本", "picture_book", true, 1),
      category(assetBase, "audio", "听听", "audio", false, 2),
  });
  return byVersion;
}

Json appConfigRecords(const QString& assetBase) {
  return Json::array({
      record(1, "new_app_resource_type_config", sampleResourceTypeConfig(assetBase)),
      record(2, "new_app_bookshelf_entry_config", sampleBookshelfEntryConfig(assetBase)),
      record(3, "new_app_bookshelf_section_config", sampleBookshelfSectionConfig()),
  });
}

}  // namespace lk::test
