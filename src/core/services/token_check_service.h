#pragma once
// Asks the service once at start-up whether the stored token is still
// accepted, and forgets it only when the service says it is not: an answer
// with code 200 and the result false. Any other answer, a transport error or
// an unreadable reply is a failed call and keeps the token. Never fails.
#include <QCoroTask>

namespace lk {

class TokenCheckService {
 public:
  static constexpr const char* kCheckTokenPath = "/v2/user/checkToken";

  static QCoro::Task<> checkTokenOnStartup();
};

}  // namespace lk
