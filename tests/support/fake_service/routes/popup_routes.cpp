// The service's notice and the download address of downloadable resources.
//   GET /common/popup               no notice by default (success, result null);
//                                   tests override it with the notice they need.
//   GET /v2/resource/download/url   resourceType, resourceId -> {"resourceUrl": a PDF here}
//   GET /sample/resources/<name>.pdf  a one-page PDF naming the file
#include "tests/support/fake_service/fake_route_table.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace {

using lk::test::FakeRequest;
using lk::test::FakeResponse;

QString popupAssetBase(const FakeRequest& request) {
  const QString prefix = request.fullPath.left(request.fullPath.size() - request.path.size());
  return QStringLiteral("http://") + request.header(QStringLiteral("Host")) + prefix;
}

QByteArray samplePdf(const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    QPainter painter(&writer);
    QFont font = painter.font();
    font.setPointSize(24);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, writer.width(), writer.height() / 4), Qt::AlignCenter, title);
  }
  return bytes;
}

}  // namespace

LK_FAKE_ROUTES(popup) {
  routes.get("/common/popup", [](const FakeRequest&) { return FakeResponse::ok(nullptr); });

  routes.get("/v2/resource/download/url", [](const FakeRequest& request) {
    bool ok = false;
    const qint64 id = request.queryValue(QStringLiteral("resourceId")).toLongLong(&ok);
    if (!ok || request.queryValue(QStringLiteral("resourceType")).isEmpty())
      return FakeResponse::fail(400, QStringLiteral("参数错误"));
    const QString url = popupAssetBase(request) + QStringLiteral("/sample/resources/download_resource_") +
                        QString::number(id) + QStringLiteral(".pdf");
    return FakeResponse::ok({{"resourceUrl", url.toStdString()}});
  });

  routes.get("/sample/resources/*", [](const FakeRequest& request) {
    const QString name = request.path.section(u'/', -1);
    if (!name.endsWith(QLatin1String(".pdf"))) return FakeResponse::fail(404, QStringLiteral("Not Found"), 404);
    return FakeResponse::bytes(samplePdf(name.chopped(4)), QStringLiteral("application/pdf"));
  });
}
