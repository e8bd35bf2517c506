#pragma once
// The search of the fake service over the sample catalogue: a keyword matches
// a resource's title, description, author or type label (case-insensitive).
// Hits are grouped by type in a fixed order, 20 to a page unless asked
// otherwise. Scopes: global; a category (scopeCode = category code,
// subScopeCode = sub-category code); an album (scopeCode = album id with its
// resourceType, subScopeCode = a member album) — an unknown category or album
// answers 205, an empty keyword 201.
//
// Sample facts tests rely on: "绘本" finds 28 picture books (page 2 exists)
// plus albums and groups; "Level" finds groups, albums and picture books;
// "Forest" finds only video album 501; "zzz" finds nothing.
//
// Switches (SearchSampleOptions, installed with installSearchRoutes): every
// search refused with one code (500, 201, ...), hot keywords under "data" or
// with "success" left out.
#include "tests/support/fake_service/fake_request.h"
#include "tests/support/fake_service/fake_response.h"
#include "tests/support/fake_service/sample/bookshelf_catalogue.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace lk::test {

class FakeService;

struct SearchSampleOptions {
  // Refuses every search (catalogue and selectable albums) with this envelope code.
  std::optional<int> searchCode;
  // The hot keywords' payload key ("result" or "data").
  QString hotKeywordsKey = QStringLiteral("result");
  // Leaves "success" out of the hot keywords' answer (code 200 alone).
  bool hotKeywordsWithoutSuccess = false;
};

class SearchSample {
 public:
  explicit SearchSample(SearchSampleOptions options = {});

  // GET "/v2/resource/search"
  FakeResponse search(const FakeRequest& request) const;
  // GET "/v2/resource/search/hot-keywords"
  FakeResponse hotKeywords(const FakeRequest& request) const;
  // GET "/v2/resource/search/selectable-albums"
  FakeResponse selectableAlbums(const FakeRequest& request) const;

  static QStringList hotKeywordList();
  // The tab order and names of the types.
  static const std::vector<std::pair<QString, QString>>& typeNames();

 private:
  using Resource = BookshelfCatalogue::Resource;
  using Json = nlohmann::ordered_json;
  // Every resource under these keys (members included), in catalogue order, once.
  std::vector<const Resource*> expand(const std::vector<QString>& keys) const;
  std::vector<const Resource*> allResources() const;
  // The scope's resources; none for an unknown scope.
  std::optional<std::vector<const Resource*>> scoped(const FakeRequest& request) const;
  static bool matches(const Resource& r, const QString& keyword);
  static Json item(const Resource& r, const QString& assetBase);
  static Json page(const std::vector<const Resource*>& hits, qint64 pageNo, qint64 pageSize,
                   const QString& assetBase);
  static Json grouped(const std::vector<const Resource*>& hits, qint64 pageSize, const QString& assetBase);

  SearchSampleOptions options_;
  std::shared_ptr<BookshelfCatalogue> catalogue_;
};

// Replaces the service's search routes with a sample built with these options.
void installSearchRoutes(FakeService& service, SearchSampleOptions options);

}  // namespace lk::test
