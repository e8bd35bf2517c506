// The service's notice and the download address of downloadable resources.
//   GET /common/popup               no notice by default (success, result null);
//                                   tests override it with the notice they need;
//                                   the sample program serves one notice.
//   GET /v2/resource/download/url   resourceType, resourceId -> {"resourceUrl": a PDF here}
//   GET /sample/resources/<name>.pdf  a two-page worksheet named after the file
#include "tests/support/fake_service/fake_route_table.h"
#include "tests/support/fake_service/sample/popup_sample.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <atomic>

namespace {

std::atomic<bool> popupNoticeServed{false};

using lk::test::FakeRequest;
using lk::test::FakeResponse;

QString popupAssetBase(const FakeRequest& request) {
  const QString prefix = request.fullPath.left(request.fullPath.size() - request.path.size());
  return QStringLiteral("http://") + request.header(QStringLiteral("Host")) + prefix;
}

// A two-page worksheet: the title, words to trace and lines to write on.
QByteArray samplePdf(const QString& title) {
  static const char* const kWords[] = {"kite", "park", "bird", "tree", "wind", "home"};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    const int w = writer.width();
    const int h = writer.height();
    for (int pageNumber = 0; pageNumber < 2; ++pageNumber) {
      if (pageNumber > 0) writer.newPage();
      QFont font = painter.font();
      font.setPointSize(22);
      font.setBold(true);
      painter.setFont(font);
      painter.drawText(QRect(0, h / 30, w, h / 12), Qt::AlignCenter,
                       pageNumber == 0 ? title : QStringLiteral("Write the words"));
      font.setPointSize(16);
      font.setBold(false);
      painter.setFont(font);
      for (int i = 0; i < 6; ++i) {
        const int top = h / 6 + i * (h / 8);
        painter.drawText(QRect(w / 12, top, w / 3, h / 16), Qt::AlignVCenter | Qt::AlignLeft,
                         QString::fromLatin1(kWords[(i + pageNumber * 3) % 6]));
        painter.drawLine(w / 2, top + h / 16, w - w / 12, top + h / 16);
      }
    }
  }
  return bytes;
}

}  // namespace

void lk::test::popup_sample::setNoticeServed(bool on) { popupNoticeServed = on; }
bool lk::test::popup_sample::noticeServed() { return popupNoticeServed; }

LK_FAKE_ROUTES(popup) {
  routes.get("/common/popup", [](const FakeRequest&) {
    if (!popupNoticeServed) return FakeResponse::ok(nullptr);
    // A winter reading challenge whose button opens the picture books.
    nlohmann::ordered_json notice;
    notice["popupType"] = "notice";
    notice["forceUpdate"] = false;
    notice["imgUrl"] = "";
    notice["noticeInfo"] =
        "寒假阅读打卡开始啦！\n每天读一本 A 级绘本，坚持 21 天，就能点亮全部阅读徽章。\n点击下方按钮，挑一本今天想读的绘本吧。";
    notice["linkUrl"] = "/category-detail?categoryId=picture_book&categoryName=绘本";
    notice["linkType"] = "native";
    return FakeResponse::ok(notice);
  });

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
