#pragma once
// Everything about one request as it travels through the interceptors: the
// client fills in its base settings first, then each request hook may change
// any field before the request is sent.
#include "platform/http/base_options.h"
#include "platform/http/cancel_token.h"
#include "platform/http/http_headers.h"
#include "platform/http/request_body.h"
#include "platform/http/response_type.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <optional>

namespace lk {

// Query parameters in the order they are sent; a key may repeat.
using QueryParameters = QList<QPair<QString, QString>>;

// (received bytes, total bytes or -1 when unknown)
using ProgressCallback = std::function<void(qint64 received, qint64 total)>;

struct RequestOptions {
  QString method = QStringLiteral("GET");
  // Appended to baseUrl; an absolute http(s) address is used as it stands.
  QString path;
  QueryParameters queryParameters;
  HttpHeaders headers;
  // Request extras read by interceptors ("allowAnonymous", "popOnUnauthorized",
  // "authSessionRevision", ...); never sent.
  QVariantMap extra;
  RequestBody body;
  // Empty: the client's BaseOptions::responseType.
  std::optional<ResponseType> responseType;
  std::optional<CancelToken> cancelToken;
  ProgressCallback onReceiveProgress;
  // The longest body of a success reply taken, in bytes (0: kMaxApiReplyBytes
  // for a reply held in memory, no limit for a download); an error reply's body
  // is always held to kMaxErrorBodyBytes (download_limits.h).
  // A body announced or arriving longer stops the transfer, which fails with
  // badResponse carrying the reply's head, and a download leaves no file.
  qint64 maxBodyBytes = 0;

  // Filled from the client's BaseOptions when the request starts.
  QString baseUrl;
  std::chrono::milliseconds connectTimeout{0};
  std::chrono::milliseconds sendTimeout{0};
  std::chrono::milliseconds receiveTimeout{0};
  ValidateStatus validateStatus;
  RedirectPolicy redirectPolicy = RedirectPolicy::SameOrigin;

  // The address the request goes to: baseUrl + path (or the absolute path)
  // with the query parameters added. Invalid when neither gives an address.
  QUrl uri() const;
  bool isAbsolutePath() const;
  // uri() without its query: for logs and messages.
  QString uriForLog() const;
  ResponseType effectiveResponseType() const { return responseType.value_or(ResponseType::Json); }
  bool extraFlag(const QString& key) const;
};

}  // namespace lk
