#pragma once
// Values passed between the install repository, the package cache, the
// install controller and its sheet: this computer's network, what a
// connection learned about a television, one progress report, the stages of
// the feature and its exception (whose message is already the user's text).
#include "packages/lk_tv_install/src/adb_models/adb_models.h"

#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace lk {

struct TvNetwork {
  QString ipv4;
  int prefixLength = 0;
  QString toString() const;
  bool operator==(const TvNetwork&) const = default;
};

struct TvConnectedDevice {
  AdbEndpoint endpoint;
  QString name;  // manufacturer and model; may be empty
  int sdkInt = 0;
  QStringList abis;  // the television's order of preference
  std::optional<qint64> installedVersionCode;
  bool previousInstallVerified = false;
  bool previousInstallUnconfirmed = false;
  QString toString() const;
  bool operator==(const TvConnectedDevice&) const = default;
};

enum class TvInstallStage {
  initial,
  loading,
  scanning,
  idle,
  noWifi,
  connecting,
  awaitingAuthorization,
  ready,
  downloading,
  transferring,
  installing,
  verifying,
  success,
  error,
  resultUnknown,
};
// "TvInstallStage.<value>"
QString tvInstallStageText(TvInstallStage stage);

struct TvTaskProgress {
  TvInstallStage stage = TvInstallStage::downloading;
  qint64 bytesDone = 0;
  qint64 bytesTotal = 0;  // 0 when unknown
  QString toString() const;
  bool operator==(const TvTaskProgress&) const = default;
};

class TvInstallException : public std::runtime_error {
 public:
  explicit TvInstallException(QString message, bool resultUnknown = false);
  const QString& message() const { return message_; }
  // The television may have installed the package but it could not be confirmed.
  bool resultUnknown() const { return resultUnknown_; }

 private:
  QString message_;
  bool resultUnknown_;
};

size_t qHash(const TvNetwork& network, size_t seed = 0);
size_t qHash(const TvConnectedDevice& device, size_t seed = 0);
size_t qHash(const TvTaskProgress& progress, size_t seed = 0);

}  // namespace lk
