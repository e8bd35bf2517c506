#pragma once
// Values of the television client: where to connect and how, and what the
// session's operations return.
#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace lk {

struct AdbEndpoint {
  QString host;
  int port = 0;
  QString toString() const { return host + QLatin1Char(':') + QString::number(port); }
  bool operator==(const AdbEndpoint&) const = default;
};
inline size_t qHash(const AdbEndpoint& endpoint, size_t seed = 0) {
  return qHashMulti(seed, endpoint.host, endpoint.port);
}

struct AdbConnectOptions {
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds operationTimeout{10000};
  std::chrono::milliseconds authorizationTimeout{60000};
  std::chrono::milliseconds shellTimeout{15000};
  std::optional<QString> sourceAddress;
  bool allowPublicKeyPrompt = true;
};

enum class AdbConnectionPhase { connecting, authenticating, awaitingAuthorization, connected };

struct AdbShellResult {
  QString output;
  int exitCode = 0;
  bool truncated = false;
  bool operator==(const AdbShellResult&) const = default;
};

struct AdbTransferProgress {
  qint64 sentBytes = 0;
  qint64 totalBytes = 0;
  bool operator==(const AdbTransferProgress&) const = default;
};

struct AdbInstallResult {
  bool success = false;
  std::optional<QString> failureReason;
  bool operator==(const AdbInstallResult&) const = default;
};

struct AdbInstalledPackage {
  qint64 versionCode = 0;
  bool operator==(const AdbInstalledPackage&) const = default;
};

enum class AdbDeviceKind { television, mobile, unknown };

struct AdbDeviceInfo {
  QString manufacturer;
  QString model;
  int sdk = 0;
  QStringList abis;
  QString characteristics;
  QStringList features;
  AdbDeviceKind deviceKind() const;
};

struct AdbScanOptions {
  QString ipv4;
  int prefixLength = 24;
  QList<int> ports{5555, 5556, 5557, 5558, 5559, 5560};
  int maxHosts = 254;
  int concurrency = 48;
  std::chrono::milliseconds connectTimeout{650};
  std::chrono::milliseconds timeout{25000};
};

struct AdbCandidate {
  AdbEndpoint endpoint;
  bool operator==(const AdbCandidate&) const = default;
};

}  // namespace lk
