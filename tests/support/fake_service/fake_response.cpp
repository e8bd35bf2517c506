#include "tests/support/fake_service/fake_response.h"

#include <QDateTime>

#include <algorithm>

namespace lk::test {

namespace {
QByteArray dumped(const nlohmann::ordered_json& value) {
  const std::string s = value.dump();
  return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

FakeResponse FakeResponse::json(const nlohmann::ordered_json& value, int status) {
  return bytes(dumped(value), QStringLiteral("application/json; charset=utf-8"), status);
}

FakeResponse FakeResponse::bytes(QByteArray body, const QString& contentType, int status) {
  FakeResponse r;
  r.status = status;
  r.body = std::move(body);
  if (!contentType.isEmpty()) r.headers.set(QStringLiteral("Content-Type"), contentType);
  return r;
}

FakeResponse FakeResponse::text(const QString& body, int status) {
  return bytes(body.toUtf8(), QStringLiteral("text/plain; charset=utf-8"), status);
}

FakeResponse FakeResponse::streamed(QByteArray head, qint64 length, bool announced, const QString& contentType,
                                    int status) {
  FakeResponse r = bytes(std::move(head), contentType, status);
  r.streamedBytes = length < 0 ? -1 : std::max<qint64>(0, length - r.body.size());
  r.announceLength = announced && length >= 0;
  return r;
}

std::vector<LimitedBodyCase> limitedBodyCases(qint64 limit) {
  return {{"announced too large", limit + 1, true, false, false, false},
          {"chunked and endless", -1, false, true, false, false},
          {"unannounced and endless", -1, false, false, false, false},
          {"gzip unpacking past the limit", limit + limit / 8, false, true, true, false},
          {"at the limit", limit, true, false, false, true}};
}

FakeResponse LimitedBodyCase::response(QByteArray head, const QString& contentType) const {
  FakeResponse r = FakeResponse::streamed(std::move(head), length, announced, contentType);
  r.chunked = chunked;
  r.gzip = gzip;
  return r;
}

qint64 LimitedBodyCase::slackBytes() const {
  constexpr qint64 kMiB = 1024 * 1024;
  const bool endedByClose = length < 0 && !chunked;
  return endedByClose ? 64 * kMiB : 4 * kMiB;
}

FakeResponse FakeResponse::redirect(const QString& location, int status) {
  FakeResponse r = text(QStringLiteral("moved"), status);
  r.headers.set(QStringLiteral("Location"), location);
  return r;
}

FakeResponse FakeResponse::ok(const nlohmann::ordered_json& result) { return json(okEnvelope(result)); }

FakeResponse FakeResponse::fail(int code, const QString& msg, int status) {
  return json(failEnvelope(code, msg), status);
}

nlohmann::ordered_json okEnvelope(const nlohmann::ordered_json& result) {
  nlohmann::ordered_json e;
  e["code"] = 200;
  e["msg"] = "success";
  e["success"] = true;
  e["systemTime"] = QDateTime::currentMSecsSinceEpoch();
  e["result"] = result;
  return e;
}

nlohmann::ordered_json failEnvelope(int code, const QString& msg) {
  nlohmann::ordered_json e;
  e["code"] = code;
  e["msg"] = msg.toStdString();
  e["success"] = false;
  e["systemTime"] = QDateTime::currentMSecsSinceEpoch();
  e["result"] = nullptr;
  return e;
}

}  // namespace lk::test
