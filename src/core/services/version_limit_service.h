#pragma once
// Asks the service once per start whether this app version runs in restricted
// (review) mode and whether analytics may start before consent. The flags are
// process-wide; the layout-switch permission is decided by the first check of
// the process and never changes afterwards.
#include <QCoroTask>
#include <nlohmann/json.hpp>

#include <optional>

namespace lk {

class HttpClient;

class VersionLimitService {
 public:
  // Restricted mode: "isLimit" of the last successful check (false before).
  static bool isLimited();
  // The same value for the bookshelf configuration's scope; unset before the
  // first successful check.
  static std::optional<bool> reviewMode();
  // The service lets analytics start without consent.
  static bool preInitAllowed();
  // Set by the first check: true when it succeeded and the app is not
  // restricted. Unset before.
  static std::optional<bool> layoutSwitchAllowed();

  // GET "/member/app/version/limit" on the API client; never fails. Returns
  // the outcome: true when the check succeeded and the app is not restricted.
  static QCoro::Task<bool> check();  // on DioClient::dio()
  static QCoro::Task<bool> check(HttpClient& client);

  // The outcome of a reply body, applying it to the flags when it is a
  // successful answer: {"code": 200, "result": {"isLimit": <bool>, ...}}.
  static bool apply(const nlohmann::ordered_json& body);

  static void resetForTesting();
};

}  // namespace lk
