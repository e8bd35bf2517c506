#pragma once
// Second interceptor of the API client: ties each request to the sign-in
// session of the moment it was sent and turns the service's answers for a
// missing sign-in (body code 401, HTTP 401) and a missing membership (body
// code 4001) into errors and the sign-in page.
//
// Request extras it reads: "allowAnonymous" (the request may run signed out;
// an unauthorised answer opens no sign-in page) and "popOnUnauthorized" (the
// page that owns the request may be replaced by the sign-in page). It writes
// "authSessionRevision" on every request.
//
// At most one unauthorised handling (voiding the credentials and opening the
// sign-in page) runs at a time, process-wide; it ends when that sign-in page
// has been closed. An answer stamped with an older revision than the current
// one belongs to a session that has already ended and changes nothing.
#include "platform/http/interceptor.h"

#include <QString>

namespace lk {

class AuthInterceptor : public Interceptor {
 public:
  static constexpr const char* kAuthSessionRevision = "authSessionRevision";
  static constexpr const char* kAllowAnonymous = "allowAnonymous";
  static constexpr const char* kPopOnUnauthorized = "popOnUnauthorized";

  QCoro::Task<RequestHookResult> onRequest(RequestOptions options) override;
  QCoro::Task<ResponseHookResult> onResponse(HttpResponse response) override;
  QCoro::Task<ErrorHookResult> onError(HttpException error) override;

  // True while an unauthorised handling runs.
  static bool isHandlingUnauthorized();
  // Whether the page at `location` owns a request to `path` (and may be
  // replaced by the sign-in page when that request is refused).
  static bool ownsProtectedRequest(const QString& location, const QString& path);

 private:
  static void handleUnauthorizedNavigation(const RequestOptions& options);
};

}  // namespace lk
