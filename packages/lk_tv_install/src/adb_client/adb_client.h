#pragma once
// Turns an address on the local network into an authenticated session: TCP
// connection, the connection packets, a signature of the television's token
// and, when the television does not know this app yet and prompting is
// allowed, the public key, so that the television asks its user. A scan only
// reads a device's greeting: it proves nothing and signs nothing, so a host
// on the network cannot have the app sign another television's challenge.
#include "packages/lk_tv_install/src/adb_client/adb_session.h"
#include "packages/lk_tv_install/src/native_platform/native_adb_identity.h"

#include <functional>
#include <memory>

namespace lk {

// A device's first answer to the connection packet.
enum class AdbGreeting { connected, challenged };

class AdbClient {
 public:
  using PhaseCallback = std::function<void(AdbConnectionPhase)>;
  QCoro::Task<std::shared_ptr<AdbSession>> connect(AdbEndpoint endpoint, std::optional<AdbCancellationToken> token,
                                                   std::shared_ptr<NativeAdbIdentity> identity, AdbConnectOptions options,
                                                   PhaseCallback onPhase = {}) const;
  // Sends the connection packet, reads the answer and hangs up: a connection
  // packet, or an authentication token that is never signed. Anything else
  // fails like connect ("authentication", "protocol", "unsupported_tls", ...).
  // Uses connectTimeout and operationTimeout of the options.
  QCoro::Task<AdbGreeting> greet(AdbEndpoint endpoint, std::optional<AdbCancellationToken> token,
                                 AdbConnectOptions options) const;
};

}  // namespace lk
