#pragma once
// What an evaluation needs from the authorisation: the signed WebSocket
// address and the application id of the first frame, both trimmed, never empty.
#include <QString>

namespace lk {

struct IseAuthorizationInfo {
  QString url;
  QString appId;
  bool operator==(const IseAuthorizationInfo&) const = default;
};

}  // namespace lk
