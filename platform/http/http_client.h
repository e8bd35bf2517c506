#pragma once
// An HTTP client over QNetworkAccessManager with base options, interceptors,
// cancel tokens and three separate time-outs. Every call is a QCoro task that
// resolves with the HttpResponse or throws an HttpException.
//
// Addresses: a request path is appended to BaseOptions::baseUrl, which may
// carry a path of its own ("/user/app/config" under ".../l-k-prd" goes to
// ".../l-k-prd/user/app/config"); an absolute http(s) address is used as it
// stands. Query parameters are added in order, percent-encoded (also '+').
//
// Time-outs (zero: none), each reported as its own kind, never as cancel:
//   connect  from the start of the transfer until the connection carries the
//            request (name lookup and TLS handshake included);
//   send     longest pause while a request body is being written;
//   receive  longest silence from the end of the request until the reply's
//            last byte (before the headers and between body chunks).
//
// Redirects: each one is checked against BaseOptions::redirectPolicy before
// it is followed (headers go along); a refused one fails with badResponse
// carrying the 3xx reply, and nothing is sent to its target.
//
// Flow of a request: request hooks of the interceptors in order -> transfer
// -> reply hooks in order, or on a transfer error the error hooks in order
// (see Interceptor for next / resolve / reject). A token already cancelled
// fails the request at once with kind cancel, without any traffic (the error
// hooks still see it); a token cancelled while a request hook runs takes
// effect when that hook returns.
//
// Bodies: replies are JSON by default (an empty body is JSON null); a success
// status with a body that is not JSON fails with badResponse carrying the
// reply, whose data then holds the body as text. An error status fails with
// badResponse carrying the reply, its body decoded the same way but kept as
// text when it is not JSON.
//
// The client may be destroyed while requests run: they hold what they need
// and finish normally.
//
// cancelRunning() ends every request the client is running at that moment
// (in its hooks or on the wire) as if its token had been cancelled; requests
// started afterwards run normally.
#include "platform/http/base_options.h"
#include "platform/http/cancel_token.h"
#include "platform/http/http_exception.h"
#include "platform/http/http_response.h"
#include "platform/http/interceptor.h"
#include "platform/http/request_options.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QNetworkAccessManager;

namespace lk {

class HttpClient {
 public:
  explicit HttpClient(BaseOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Changes apply to requests started afterwards.
  BaseOptions& options();
  const BaseOptions& options() const;

  void addInterceptor(std::shared_ptr<Interceptor> interceptor);
  void cancelRunning(const QString& reason);
  const std::vector<std::shared_ptr<Interceptor>>& interceptors() const;

  QCoro::Task<HttpResponse> request(RequestOptions options);
  QCoro::Task<HttpResponse> get(QString path, RequestOptions options = {});
  QCoro::Task<HttpResponse> post(QString path, RequestBody body = {}, RequestOptions options = {});
  QCoro::Task<HttpResponse> put(QString path, RequestBody body = {}, RequestOptions options = {});
  QCoro::Task<HttpResponse> deleteResource(QString path, RequestBody body = {}, RequestOptions options = {});

  // GETs `url` into `filePath`: the body is written to a temporary file beside
  // it that replaces `filePath` only when the whole body arrived with a
  // success status; on any error or cancel nothing is left behind. Missing
  // folders are created. The reply handed back carries no data.
  QCoro::Task<HttpResponse> download(QString url, QString filePath, ProgressCallback onProgress = {},
                                     std::optional<CancelToken> cancelToken = std::nullopt,
                                     RequestOptions options = {});

 private:
  struct Shared;
  QCoro::Task<HttpResponse> send(QString method, QString path, RequestBody body, RequestOptions options);
  static QCoro::Task<HttpResponse> run(std::shared_ptr<Shared> shared, RequestOptions options,
                                       QString downloadPath);
  std::shared_ptr<Shared> shared_;
};

}  // namespace lk
