#include "tests/support/fake_service/byte_range_response.h"

#include <QRegularExpression>

namespace lk::test {

FakeResponse rangedBytes(const QByteArray& bytes, const QString& contentType, const FakeRequest& request) {
  const qint64 total = bytes.size();
  const QString range = request.header(QStringLiteral("Range")).trimmed();
  if (range.isEmpty()) {
    FakeResponse whole = FakeResponse::bytes(bytes, contentType);
    whole.headers.set(QStringLiteral("Accept-Ranges"), QStringLiteral("bytes"));
    return whole;
  }
  static const QRegularExpression form(QStringLiteral("^bytes=(\\d*)-(\\d*)$"));
  const auto match = form.match(range);
  qint64 first = -1;
  qint64 last = total - 1;
  if (match.hasMatch() && !match.captured(1).isEmpty()) {
    first = match.captured(1).toLongLong();
    if (!match.captured(2).isEmpty()) last = std::min(match.captured(2).toLongLong(), total - 1);
  } else if (match.hasMatch() && !match.captured(2).isEmpty()) {
    // The last n bytes.
    first = std::max<qint64>(0, total - match.captured(2).toLongLong());
  }
  if (first < 0 || first >= total || last < first) {
    FakeResponse refused = FakeResponse::bytes(QByteArray(), contentType, 416);
    refused.headers.set(QStringLiteral("Content-Range"), QStringLiteral("bytes */%1").arg(total));
    refused.headers.set(QStringLiteral("Accept-Ranges"), QStringLiteral("bytes"));
    return refused;
  }
  FakeResponse part = FakeResponse::bytes(bytes.mid(first, last - first + 1), contentType, 206);
  part.headers.set(QStringLiteral("Content-Range"), QStringLiteral("bytes %1-%2/%3").arg(first).arg(last).arg(total));
  part.headers.set(QStringLiteral("Accept-Ranges"), QStringLiteral("bytes"));
  return part;
}

}  // namespace lk::test
