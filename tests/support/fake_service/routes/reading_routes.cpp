// The reader's endpoints of the fake service: picture-book detail, the books'
// pages, narration and video files, and the learning report, which is
// checked and kept (each FakeService keeps its own reports).
#include "tests/support/fake_service/byte_range_response.h"
#include "tests/support/fake_service/fake_route_table.h"
#include "tests/support/fake_service/sample/sample_account.h"
#include "tests/support/fake_service/sample/sample_books.h"

#include <memory>
#include <vector>

namespace {

using lk::test::FakeRequest;
using lk::test::FakeResponse;
using lk::test::SampleBooks;
using Json = nlohmann::ordered_json;

QString readingAssetBase(const FakeRequest& request) {
  const QString prefix = request.fullPath.left(request.fullPath.size() - request.path.size());
  return QStringLiteral("http://") + request.header(QStringLiteral("Host")) + prefix;
}

// A report item as the service expects it: the fixed keys, a time or a
// read-aloud measure, and extraInfo as a JSON text.
bool validReportItem(const Json& item) {
  if (!item.is_object()) return false;
  const auto has = [&item](const char* key, auto test) {
    const auto it = item.find(key);
    return it != item.end() && test(*it);
  };
  const auto isText = [](const Json& v) { return v.is_string(); };
  const auto isInteger = [](const Json& v) { return v.is_number_integer(); };
  if (!has("resourceType", isText) || !has("resourceId", isInteger) || !has("operateType", isText) ||
      !has("extraInfo", isText))
    return false;
  const bool timed = has("learningDuration", isInteger);
  const bool readAloud = has("followReadCount", isInteger) && has("followReadDuration", isInteger);
  return timed != readAloud;
}

}  // namespace

LK_FAKE_ROUTES(reading) {
  routes.get("/v2/resource/book/detail", [](const FakeRequest& request) {
    bool ok = false;
    const qint64 bookId = request.queryValue(QStringLiteral("bookId")).toLongLong(&ok);
    if (!ok) return FakeResponse::fail(400, QStringLiteral("参数错误"));
    const auto detail = SampleBooks::bookDetail(bookId, readingAssetBase(request));
    return detail ? FakeResponse::ok(*detail) : FakeResponse::fail(404, QStringLiteral("绘本不存在"));
  });

  routes.get("/sample/books/*", [](const FakeRequest& request) {
    // "/sample/books/<id>/<file>"
    const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    bool ok = false;
    const qint64 bookId = parts.size() == 4 ? parts[2].toLongLong(&ok) : 0;
    const auto file = ok ? SampleBooks::file(bookId, parts[3]) : std::nullopt;
    if (!file) return FakeResponse::text(QStringLiteral("not found"), 404);
    // Ranges as a file host answers them: a reader that plays the book's narration
    // before it is cached seeks into it over the network.
    return lk::test::rangedBytes(file->bytes, file->contentType, request);
  });

  auto reports = std::make_shared<std::vector<Json>>();
  routes.post("/v2/learning/report", [reports](const FakeRequest& request) {
    const Json body = request.json();
    if (!body.is_array() || body.empty()) return FakeResponse::fail(400, QStringLiteral("参数错误"));
    for (const auto& item : body)
      if (!validReportItem(item)) return FakeResponse::fail(400, QStringLiteral("参数错误"));
    for (const auto& item : body) reports->push_back(item);
    // The sample program's signed-in user sees its time in today's statistics.
    if (lk::test::sample_account::enabled() && lk::test::sample_account::signedIn(request)) {
      for (const auto& item : body) {
        const QString kind = QString::fromStdString(item["operateType"].get<std::string>());
        if (item.contains("learningDuration"))
          lk::test::sample_account::addToday(kind, item["learningDuration"].get<qint64>(), 1);
        else
          lk::test::sample_account::addToday(kind, item["followReadDuration"].get<qint64>(),
                                             item["followReadCount"].get<qint64>());
      }
    }
    return FakeResponse::ok(nullptr);
  });
}
