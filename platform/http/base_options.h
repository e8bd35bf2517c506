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
};

}  // namespace lk
