#pragma once
// The persistent device id sent with every request. Made once as a random
// version 4 UUID and kept in the key-value store under "fallback_device_id";
// it is never rotated.
#include <QCoroTask>
#include <QString>
#include <nlohmann/json.hpp>

namespace lk {

inline constexpr char kFallbackDeviceIdKey[] = "fallback_device_id";

class DeviceInfoHelper {
 public:
  // The platform name sent to the service.
  static QString platformName() { return QStringLiteral("windows"); }

  // Never fails: when the store cannot be read or written the id is a new
  // UUID that lasts only for this process.
  static QCoro::Task<QString> getDeviceId();
  // {"deviceId": <id>, "platformType": "windows"}
  static QCoro::Task<nlohmann::ordered_json> getDeviceDetails();

  // Forgets the id kept in memory (tests).
  static void resetForTesting();
};

}  // namespace lk
