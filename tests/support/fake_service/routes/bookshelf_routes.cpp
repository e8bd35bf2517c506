// The resource catalogue and the user's shelf of the fake service, answered
// from the sample catalogue; each FakeService gets its own shelf. Covers and
// icons are drawn on request and served under the same base path.
#include <QHash>
#include <memory>

#include "tests/support/fake_service/fake_route_table.h"
#include "tests/support/fake_service/sample/bookshelf_catalogue.h"
#include "tests/support/fake_service/sample/sample_cover.h"

namespace {

using lk::test::BookshelfCatalogue;
using lk::test::FakeRequest;
using lk::test::FakeResponse;
using Json = nlohmann::ordered_json;

// "http://<host><base path>": where the client reached us, so the addresses in
// the answers lead back here.
QString bookshelfAssetBase(const FakeRequest& request) {
  const QString prefix = request.fullPath.left(request.fullPath.size() - request.path.size());
  return QStringLiteral("http://") + request.header(QStringLiteral("Host")) + prefix;
}

std::optional<qint64> number(const Json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end() || !it->is_number()) return std::nullopt;
  return it->get<qint64>();
}

QString text(const Json& body, const char* key) {
  const auto it = body.find(key);
  return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

Json bodyOf(const FakeRequest& request) {
  const Json json = request.json();
  return json.is_object() ? json : Json::object();
}

FakeResponse badRequest() { return FakeResponse::fail(400, QStringLiteral("参数错误")); }

FakeResponse image(const BookshelfCatalogue& catalogue, const FakeRequest& request, QSize size) {
  QString name = request.path.section(QLatin1Char('/'), -1);
  if (!name.endsWith(QStringLiteral(".png"))) return FakeResponse::text(QStringLiteral("not found"), 404);
  name.chop(4);
  const auto title = catalogue.imageTitle(name);
  if (!title) return FakeResponse::text(QStringLiteral("not found"), 404);
  return FakeResponse::bytes(lk::test::SampleCover::png(name, *title, size), QStringLiteral("image/png"));
}

const char* kParentGuide = R"(<!doctype html>
<html lang="zh-CN"><head><meta charset="utf-8"><title>家长阅读指南</title></head>
<body style="font-family: sans-serif; padding: 16px; line-height: 1.6">
<h2>家长阅读指南</h2>
<p>每天陪孩子读一本绘本，先看图说话，再听原声跟读。</p>
<p>读完后问一问：你最喜欢哪一页？为什么？</p>
</body></html>
)";

}  // namespace

LK_FAKE_ROUTES(bookshelf) {
  auto catalogue = std::make_shared<BookshelfCatalogue>();

  routes.post("/v2/resource/getCategoryDetail", [catalogue](const FakeRequest& request) {
    const Json body = bodyOf(request);
    const QString resourceType = text(body, "resourceType");
    if (resourceType.isEmpty()) return badRequest();
    const auto answer = catalogue->categoryDetail(resourceType, number(body, "pageNo").value_or(1),
                                                  number(body, "pageSize").value_or(20),
                                                  number(body, "subCategoryId"), bookshelfAssetBase(request));
    return answer ? FakeResponse::ok(*answer) : FakeResponse::fail(404, QStringLiteral("分类不存在"));
  });

  routes.post("/v2/resource/getAlbumBooks", [catalogue](const FakeRequest& request) {
    const Json body = bodyOf(request);
    const auto answer = catalogue->albumBooks(number(body, "albumId"), number(body, "groupId"),
                                              text(body, "albumType"), number(body, "pageNo").value_or(1),
                                              number(body, "pageSize").value_or(30), bookshelfAssetBase(request));
    return answer ? FakeResponse::ok(*answer) : FakeResponse::fail(404, QStringLiteral("专辑不存在"));
  });

  routes.post("/v2/resource/getResourceInfo", [catalogue](const FakeRequest& request) {
    const Json body = bodyOf(request);
    const auto id = number(body, "resourceId");
    if (!id) return badRequest();
    const auto answer = catalogue->resourceInfo(*id, text(body, "resourceType"), bookshelfAssetBase(request));
    return answer ? FakeResponse::ok(*answer) : FakeResponse::fail(404, QStringLiteral("资源不存在"));
  });

  routes.post("/v2/resource/getPictureBookCatalog", [catalogue](const FakeRequest& request) {
    return FakeResponse::ok(catalogue->pictureBookCatalog(text(bodyOf(request), "resourceType"), bookshelfAssetBase(request)));
  });

  routes.get("/v2/my-bookshelf/list", [catalogue](const FakeRequest& request) {
    bool pageOk = false;
    bool sizeOk = false;
    const qint64 page = request.queryValue(QStringLiteral("page")).toLongLong(&pageOk);
    const qint64 pageSize = request.queryValue(QStringLiteral("pageSize")).toLongLong(&sizeOk);
    if (!pageOk || !sizeOk || page < 1 || pageSize < 1) return badRequest();
    return FakeResponse::ok(catalogue->shelfList(page, pageSize, bookshelfAssetBase(request)));
  });

  routes.get("/v2/my-bookshelf/check", [catalogue](const FakeRequest& request) {
    bool ok = false;
    const qint64 id = request.queryValue(QStringLiteral("resourceId")).toLongLong(&ok);
    if (!ok) return badRequest();
    return FakeResponse::ok(catalogue->inShelf(request.queryValue(QStringLiteral("resourceType")), id));
  });

  for (const bool adding : {true, false}) {
    routes.post(adding ? QStringLiteral("/v2/my-bookshelf/add") : QStringLiteral("/v2/my-bookshelf/remove"),
                [catalogue, adding](const FakeRequest& request) {
                  const Json body = bodyOf(request);
                  const auto id = number(body, "resourceId");
                  const QString type = text(body, "resourceType");
                  if (!id || type.isEmpty()) return badRequest();
                  const bool known = adding ? catalogue->addToShelf(type, *id) : catalogue->removeFromShelf(type, *id);
                  return known ? FakeResponse::ok() : FakeResponse::fail(404, QStringLiteral("资源不存在"));
                });
  }

  routes.get("/sample/covers/*", [catalogue](const FakeRequest& request) {
    return image(*catalogue, request, QSize(300, 400));
  });
  routes.get("/sample/icons/*", [catalogue](const FakeRequest& request) {
    return image(*catalogue, request, QSize(96, 96));
  });
  routes.get("/sample/pages/parent-guide.html", [](const FakeRequest&) {
    return FakeResponse::bytes(QByteArray(kParentGuide), QStringLiteral("text/html; charset=utf-8"));
  });
}
