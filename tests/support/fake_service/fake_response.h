#pragma once
// What a route answers. The delivery fields shape how the bytes go out, so a
// test can provoke the client's receive time-out or a broken reply.
#include "platform/http/http_headers.h"

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>

#include <vector>

namespace lk::test {

struct FakeResponse {
  int status = 200;
  HttpHeaders headers;
  QByteArray body;

  int delayBeforeHeadersMs = 0;  // silence before the status line
  int delayMidBodyMs = 0;        // silence after the first half of the body
  bool brokenBody = false;       // announce the full length, send half, close
  // A body too large to hold, made while it is sent: after `body`, this many
  // filler bytes (-1: no end; the client has to close). Without an announced
  // length no Content-Length goes out and the connection closes after the body.
  qint64 streamedBytes = 0;
  bool announceLength = true;
  // A streamed body sent in chunks (Transfer-Encoding: chunked) instead of
  // announced or ended by the close.
  bool chunked = false;
  // A streamed body compressed while it is sent (Content-Encoding: gzip, about
  // 2:1; never announced): `body` and the filler count before compression.
  bool gzip = false;

  static FakeResponse json(const nlohmann::ordered_json& value, int status = 200);
  static FakeResponse bytes(QByteArray body, const QString& contentType, int status = 200);
  static FakeResponse text(const QString& body, int status = 200);
  // `head` followed by filler up to `length` bytes in all (-1: endless).
  static FakeResponse streamed(QByteArray head, qint64 length, bool announced, const QString& contentType,
                               int status = 200);
  // A 3xx with a Location header (and a small body, as real servers send).
  static FakeResponse redirect(const QString& location, int status = 302);
  // The reply envelopes of the service.
  static FakeResponse ok(const nlohmann::ordered_json& result = nullptr);
  static FakeResponse fail(int code, const QString& msg, int status = 200);
};

// The bodies every client with a size limit is tried with (FakeResponse::streamed):
// announced too large, endless in chunks, endless until the close, gzip that
// unpacks past the limit (while what is sent stays under it), and exactly at
// the limit.
struct LimitedBodyCase {
  const char* name;
  qint64 length;  // -1: endless
  bool announced;
  bool chunked;
  bool gzip;
  bool kept;      // the client takes it

  // The streamed response of this case: `head`, then filler.
  FakeResponse response(QByteArray head, const QString& contentType) const;
  // How far the memory of a client refusing this body may rise beyond the
  // limit: Qt's read buffer, a piece being copied or unpacked, and this
  // service's sending buffers when it runs in the same process. A body that
  // only the close ends Qt's network thread reads as far as the socket holds,
  // whatever the read buffer: the kernel's receive buffer (up to tcp_rmem's
  // maximum, 32 MiB on the development machines) and what it held meanwhile.
  qint64 slackBytes() const;
};
std::vector<LimitedBodyCase> limitedBodyCases(qint64 limit);

// {"code":200,"msg":"success","success":true,"systemTime":<ms>,"result":...}
nlohmann::ordered_json okEnvelope(const nlohmann::ordered_json& result = nullptr);
// {"code":code,"msg":msg,"success":false,"systemTime":<ms>,"result":null}
nlohmann::ordered_json failEnvelope(int code, const QString& msg);

}  // namespace lk::test
