#pragma once
// The two HTTP clients of the process, built once at start-up:
//   dio()          the API client: base address of the environment record,
//                  15 s connect / send / receive time-outs, JSON replies, and
//                  the interceptors HeaderInterceptor, AuthInterceptor,
//                  LoggerInterceptor in this order; redirects are followed
//                  only within the API's origin;
//   resourceDio()  plain file downloads by full address: 60 s time-outs,
//                  no authentication headers, LoggerInterceptor only;
//                  redirects to any http(s) host, never https to http.
// Every service client of every feature is built over dio().
#include "platform/http/http_client.h"

#include <QString>

#include <memory>

namespace lk {

class DioClient {
 public:
  // Builds both clients from EnvironmentConfig::current() and
  // FlavorConfig::instance() and prints a confirmation to the console. A
  // second call replaces the clients; the replaced ones stay alive until exit,
  // since services built over them keep references and their requests finish.
  static void initialize();

  // Using either before initialize() is a programming error (std::logic_error).
  static HttpClient& dio();
  static HttpClient& resourceDio();
  static bool isInitialized();

  // Ends the requests both clients are running now (kind cancel); nothing
  // before initialize().
  static void cancelRunningRequests(const QString& reason);

  // The configured clients themselves, for code that needs its own instance.
  static std::unique_ptr<HttpClient> createApiClient(const QString& baseUrl, const QString& appVersion);
  static std::unique_ptr<HttpClient> createResourceClient();
};

}  // namespace lk
