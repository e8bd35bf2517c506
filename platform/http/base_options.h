#pragma once
// The settings one HttpClient applies to every request it sends.
#include "platform/http/http_headers.h"
#include "platform/http/response_type.h"

#include <QString>

#include <chrono>
#include <functional>

namespace lk {

// Decides whether a status is a success; anything else fails with badResponse.
using ValidateStatus = std::function<bool(int status)>;

// 2xx is a success.
bool defaultValidateStatus(int status);

// Which redirects a client follows. Headers go along with a followed
// redirect, so a client that carries account headers keeps to its origin. A
// redirect that is not followed fails the request with badResponse carrying
// the 3xx reply.
enum class RedirectPolicy {
  // Only within the origin (scheme, host and port) of the request's address.
  SameOrigin,
  // To any http(s) address, but never from https to http.
  NoDowngrade,
};

struct BaseOptions {
  // May carry a path ("https://host/l-k-prd"): request paths are appended to
  // it, never resolved against it. Empty: requests must give absolute URLs.
  QString baseUrl;
  // Zero means no limit. See HttpClient for what each one measures.
  std::chrono::milliseconds connectTimeout{0};
  std::chrono::milliseconds sendTimeout{0};
  std::chrono::milliseconds receiveTimeout{0};
  // Sent with every request; a request's own header of the same name wins.
  HttpHeaders headers;
  ResponseType responseType = ResponseType::Json;
  ValidateStatus validateStatus;  // empty: defaultValidateStatus
  RedirectPolicy redirectPolicy = RedirectPolicy::SameOrigin;
};

}  // namespace lk
