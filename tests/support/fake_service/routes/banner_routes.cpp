// The classic bookshelf's banners and their pictures; the links point at the
// sample catalogue. (The bookshelf home layout records are part of the app
// configuration sample.)
#include <QSize>

#include "tests/support/fake_service/fake_route_table.h"
#include "tests/support/fake_service/sample/sample_cover.h"

namespace {

std::string text(const QString& value) { return value.toStdString(); }

using lk::test::FakeRequest;
using lk::test::FakeResponse;
using Json = nlohmann::ordered_json;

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
     "/category-detail?categoryId=picture_book&categoryName=%E7%BB%98%E6%9C%AC"},
    {"2", "分级阅读 Level A", "两辑入门绘本一起读", "合集", "blue", "native",
     "/album-detail?resourceId=301&resourceType=picture_book_group&albumName=%E5%88%86%E7%BA%A7%E9%98%85%E8%AF%BB"},
    {"3", "家长阅读指南", "每天十分钟亲子共读", "指南", "green", "webview", "/sample/pages/parent-guide.html"},
};

QString assetBaseOf(const FakeRequest& request) {
  const QString prefix = request.fullPath.left(request.fullPath.size() - request.path.size());
  return QStringLiteral("http://") + request.header(QStringLiteral("Host")) + prefix;
}

}  // namespace

LK_FAKE_ROUTES(banners) {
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
