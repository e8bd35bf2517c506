#pragma once
// Turns an address on the local network into an authenticated session: TCP
// connection, the connection packets, a signature of the television's token
// and, when the television does not know this app yet and prompting is
// allowed, the public key, so that the television asks its user.
#include "packages/lk_tv_install/src/adb_client/adb_session.h"
#include "packages/lk_tv_install/src/native_platform/native_adb_identity.h"

#include <functional>
#include <memory>

namespace lk {

class AdbClient {
 public:
  using PhaseCallback = std::function<void(AdbConnectionPhase)>;
  QCoro::Task<std::shared_ptr<AdbSession>> connect(AdbEndpoint endpoint, std::optional<AdbCancellationToken> token,
                                                   std::shared_ptr<NativeAdbIdentity> identity, AdbConnectOptions options,
                                                   PhaseCallback onPhase = {}) const;
};

}  // namespace lk
