#pragma once
// The one error type of the HTTP client. The kind tells what went wrong; the
// message is safe to log and show: it never holds a URL's query.
#include "platform/http/http_response.h"
#include "platform/http/request_options.h"

#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace lk {

class HttpException : public std::exception {
 public:
  enum class Kind {
    ConnectionTimeout,  // no connection within connectTimeout
    SendTimeout,        // the request body stalled for sendTimeout
    ReceiveTimeout,     // no reply byte for receiveTimeout
    BadCertificate,     // TLS handshake refused the peer
    BadResponse,        // a status that validateStatus refuses, or a body that is not what was asked for
    Cancel,             // a CancelToken cancelled the request
    ConnectionError,    // refused, reset, unreachable, host not found, closed mid-reply
    Unknown,            // anything else, including an exception thrown by an interceptor
  };

  HttpException(Kind kind, RequestOptions requestOptions, QString message,
                std::optional<HttpResponse> response = std::nullopt);

  Kind kind() const { return kind_; }
  const QString& message() const { return message_; }
  const RequestOptions& requestOptions() const { return requestOptions_; }
  RequestOptions& requestOptions() { return requestOptions_; }
  const std::optional<HttpResponse>& response() const { return response_; }
  std::optional<HttpResponse>& response() { return response_; }

  const char* what() const noexcept override { return what_.c_str(); }

  static QString kindName(Kind kind);
  // Removes query, fragment and user info from every address inside `text`.
  static QString withoutUrlQueries(const QString& text);

 private:
  Kind kind_;
  RequestOptions requestOptions_;
  QString message_;
  std::optional<HttpResponse> response_;
  std::string what_;
};

}  // namespace lk
