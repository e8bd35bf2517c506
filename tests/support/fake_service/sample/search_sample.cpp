#include "tests/support/fake_service/sample/search_sample.h"

#include "tests/support/fake_service/fake_service.h"

#include <set>

namespace lk::test {

namespace {

QString searchAssetBase(const FakeRequest& request) {
  const QString prefix = request.fullPath.left(request.fullPath.size() - request.path.size());
  return QStringLiteral("http://") + request.header(QStringLiteral("Host")) + prefix;
}

qint64 searchQueryNumber(const FakeRequest& request, const char* key, qint64 fallback) {
  bool ok = false;
  const qint64 value = request.queryValue(QString::fromLatin1(key)).toLongLong(&ok);
  return ok && value > 0 ? value : fallback;
}

nlohmann::ordered_json searchText(const QString& text) { return text.toStdString(); }

}  // namespace

SearchSample::SearchSample(SearchSampleOptions options)
    : options_(std::move(options)), catalogue_(std::make_shared<BookshelfCatalogue>()) {}

const std::vector<std::pair<QString, QString>>& SearchSample::typeNames() {
  static const std::vector<std::pair<QString, QString>> names = {
      {QStringLiteral("picture_book_group"), QStringLiteral("合辑")},
      {QStringLiteral("picture_book_album"), QStringLiteral("专辑")},
      {QStringLiteral("picture_book"), QStringLiteral("绘本")},
      {QStringLiteral("video_album"), QStringLiteral("视频")},
      {QStringLiteral("song_album"), QStringLiteral("儿歌")},
      {QStringLiteral("download_resource_album"), QStringLiteral("资料")},
  };
  return names;
}

QStringList SearchSample::hotKeywordList() {
  return {QStringLiteral("绘本"), QStringLiteral("Level"), QStringLiteral("儿歌"), QStringLiteral("Forest"),
          QStringLiteral("数字"), QStringLiteral("科学"), QStringLiteral("睡前故事"), QStringLiteral("练习册")};
}

std::vector<const SearchSample::Resource*> SearchSample::expand(const std::vector<QString>& keys) const {
  std::vector<const Resource*> out;
  std::set<QString> seen;
  std::function<void(const QString&)> visit = [&](const QString& key) {
    if (!seen.insert(key).second) return;
    const Resource* r = catalogue_->find(key);
    if (r == nullptr) return;
    out.push_back(r);
    for (const QString& member : r->members) visit(member);
  };
  for (const QString& key : keys) visit(key);
  return out;
}

std::vector<const SearchSample::Resource*> SearchSample::allResources() const {
  std::vector<QString> keys;
  for (const auto& category : catalogue_->categories()) {
    keys.insert(keys.end(), category.items.begin(), category.items.end());
    for (const auto& sub : category.subCategories) keys.insert(keys.end(), sub.items.begin(), sub.items.end());
  }
  return expand(keys);
}

std::optional<std::vector<const SearchSample::Resource*>> SearchSample::scoped(const FakeRequest& request) const {
  const QString scope = request.queryValue(QStringLiteral("scope"));
  const QString code = request.queryValue(QStringLiteral("scopeCode"));
  const QString sub = request.queryValue(QStringLiteral("subScopeCode"));
  if (scope == QStringLiteral("category")) {
    for (const auto& category : catalogue_->categories()) {
      if (category.code != code) continue;
      if (sub.isEmpty()) {
        std::vector<QString> keys = category.items;
        for (const auto& s : category.subCategories) keys.insert(keys.end(), s.items.begin(), s.items.end());
        return expand(keys);
      }
      for (const auto& s : category.subCategories)
        if (s.code == sub) return expand(s.items);
      return std::nullopt;
    }
    return std::nullopt;
  }
  if (scope == QStringLiteral("album")) {
    const Resource* album = catalogue_->find(BookshelfCatalogue::key(request.queryValue(QStringLiteral("resourceType")), code.toLongLong()));
    if (album == nullptr || album->members.empty()) return std::nullopt;
    std::vector<QString> members = album->members;
    if (!sub.isEmpty()) {
      members.clear();
      for (const QString& member : album->members)
        if (member.section(QLatin1Char(':'), 1) == sub) members.push_back(member);
      if (members.empty()) return std::nullopt;
      std::vector<const Resource*> inside = expand(members);
      inside.erase(inside.begin());  // the sub-album itself is the scope, not a hit
      return inside;
    }
    std::vector<const Resource*> inside = expand(members);
    return inside;
  }
  return allResources();
}

bool SearchSample::matches(const Resource& r, const QString& keyword) {
  if (!r.jumpUrlPath.isEmpty()) return false;  // pages that leave the app are not in the index
  for (const QString* text : {&r.title, &r.description, &r.author, &r.typeName})
    if (text->contains(keyword, Qt::CaseInsensitive)) return true;
  return false;
}

SearchSample::Json SearchSample::item(const Resource& r, const QString& assetBase) {
  Json j;
  j["id"] = r.id;
  j["resourceType"] = searchText(r.type);
  j["resourceTypeName"] = searchText(r.typeName);
  j["title"] = searchText(r.title);
  j["coverUrl"] = searchText(assetBase + QStringLiteral("/sample/covers/") + r.type + QLatin1Char('_') +
                             QString::number(r.id) + QStringLiteral(".png"));
  j["description"] = r.description.isEmpty() ? Json(nullptr) : searchText(r.description);
  j["author"] = r.author.isEmpty() ? Json(nullptr) : searchText(r.author);
  j["authorIcon"] = nullptr;
  j["sortNum"] = r.id;
  j["jumpType"] = "native";
  j["jumpInfo"] = nullptr;
  return j;
}

SearchSample::Json SearchSample::page(const std::vector<const Resource*>& hits, qint64 pageNo, qint64 pageSize,
                                      const QString& assetBase) {
  Json items = Json::array();
  const auto total = static_cast<qint64>(hits.size());
  for (qint64 i = (pageNo - 1) * pageSize; i < total && i < pageNo * pageSize; ++i)
    items.push_back(item(*hits[static_cast<size_t>(i)], assetBase));
  return Json{{"total", total}, {"pageNo", pageNo}, {"pageSize", pageSize},
              {"hasMore", pageNo * pageSize < total}, {"items", std::move(items)}};
}

SearchSample::Json SearchSample::grouped(const std::vector<const Resource*>& hits, qint64 pageSize,
                                         const QString& assetBase) {
  Json types = Json::array();
  Json map = Json::object();
  for (const auto& [type, name] : typeNames()) {
    std::vector<const Resource*> ofType;
    for (const Resource* r : hits)
      if (r->type == type) ofType.push_back(r);
    if (ofType.empty()) continue;
    types.push_back(Json{{"type", searchText(type)}, {"name", searchText(name)}});
    map[type.toStdString()] = page(ofType, 1, pageSize, assetBase);
  }
  return Json{{"resourceTypes", std::move(types)}, {"itemsMap", std::move(map)}};
}

FakeResponse SearchSample::search(const FakeRequest& request) const {
  if (options_.searchCode) return FakeResponse::fail(*options_.searchCode, QStringLiteral("搜索服务暂不可用"));
  const QString keyword = request.queryValue(QStringLiteral("keyword")).trimmed();
  if (keyword.isEmpty()) return FakeResponse::fail(201, QStringLiteral("关键词不能为空"));
  const auto inScope = scoped(request);
  if (!inScope) return FakeResponse::fail(205, QStringLiteral("搜索范围不存在"));
  std::vector<const Resource*> hits;
  for (const Resource* r : *inScope)
    if (matches(*r, keyword)) hits.push_back(r);
  const QString assetBase = searchAssetBase(request);
  const qint64 pageSize = searchQueryNumber(request, "pageSize", 20);
  const QString type = request.queryValue(QStringLiteral("resourceType"));
  const bool albumScope = request.queryValue(QStringLiteral("scope")) == QStringLiteral("album");
  if (type.isEmpty()) return FakeResponse::ok(grouped(hits, pageSize, assetBase));
  if (!albumScope) std::erase_if(hits, [&](const Resource* r) { return r->type != type; });
  return FakeResponse::ok(page(hits, searchQueryNumber(request, "pageNo", 1), pageSize, assetBase));
}

FakeResponse SearchSample::hotKeywords(const FakeRequest& request) const {
  QStringList list = hotKeywordList();
  const qint64 limit = searchQueryNumber(request, "limit", list.size());
  Json items = Json::array();
  for (qsizetype i = 0; i < list.size() && i < limit; ++i)
    items.push_back(Json{{"keyword", searchText(list[i])}, {"searchCount", 1000 - 100 * i}});
  Json body{{"code", 200}, {"msg", "success"}};
  if (!options_.hotKeywordsWithoutSuccess) body["success"] = true;
  body["systemTime"] = 1767225600000;
  body[options_.hotKeywordsKey.toStdString()] = Json{{"items", std::move(items)}};
  return FakeResponse::json(body);
}

FakeResponse SearchSample::selectableAlbums(const FakeRequest& request) const {
  if (options_.searchCode) return FakeResponse::fail(*options_.searchCode, QStringLiteral("搜索服务暂不可用"));
  const QString keyword = request.queryValue(QStringLiteral("keyword")).trimmed();
  if (keyword.isEmpty()) return FakeResponse::fail(201, QStringLiteral("关键词不能为空"));
  std::vector<const Resource*> hits;
  for (const Resource* r : allResources()) {
    const bool album = r->type.endsWith(QStringLiteral("_album")) || r->type == QStringLiteral("picture_book_group");
    if (album && !r->members.empty() && matches(*r, keyword)) hits.push_back(r);
  }
  const QString assetBase = searchAssetBase(request);
  const qint64 pageSize = searchQueryNumber(request, "pageSize", 20);
  const QString type = request.queryValue(QStringLiteral("resourceType"));
  if (type.isEmpty()) return FakeResponse::ok(grouped(hits, pageSize, assetBase));
  std::erase_if(hits, [&](const Resource* r) { return r->type != type; });
  return FakeResponse::ok(page(hits, searchQueryNumber(request, "pageNo", 1), pageSize, assetBase));
}

void installSearchRoutes(FakeService& service, SearchSampleOptions options) {
  auto sample = std::make_shared<SearchSample>(std::move(options));
  service.overrideRoute(QStringLiteral("GET"), QStringLiteral("/v2/resource/search"),
                        [sample](const FakeRequest& r) { return sample->search(r); });
  service.overrideRoute(QStringLiteral("GET"), QStringLiteral("/v2/resource/search/hot-keywords"),
                        [sample](const FakeRequest& r) { return sample->hotKeywords(r); });
  service.overrideRoute(QStringLiteral("GET"), QStringLiteral("/v2/resource/search/selectable-albums"),
                        [sample](const FakeRequest& r) { return sample->selectableAlbums(r); });
}

}  // namespace lk::test
