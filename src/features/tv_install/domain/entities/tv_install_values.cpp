#include "features/tv_install/domain/entities/tv_install_values.h"

namespace lk {

QString TvNetwork::toString() const {
  return QStringLiteral("TvNetwork(ipv4: %1, prefixLength: %2)").arg(ipv4).arg(prefixLength);
}

QString TvConnectedDevice::toString() const {
  return QStringLiteral(
             "TvConnectedDevice(endpoint: %1, name: %2, sdkInt: %3, abis: [%4], installedVersionCode: %5, "
             "previousInstallVerified: %6, previousInstallUnconfirmed: %7)")
      .arg(endpoint.toString(), name)
      .arg(sdkInt)
      .arg(abis.join(QStringLiteral(", ")),
           installedVersionCode ? QString::number(*installedVersionCode) : QStringLiteral("null"),
           previousInstallVerified ? QStringLiteral("true") : QStringLiteral("false"),
           previousInstallUnconfirmed ? QStringLiteral("true") : QStringLiteral("false"));
}

QString tvInstallStageText(TvInstallStage stage) {
  static const char* const kTvInstallStageNames[] = {
      "initial",    "loading",      "scanning",   "idle",      "noWifi",  "connecting", "awaitingAuthorization", "ready",
      "downloading", "transferring", "installing", "verifying", "success", "error",      "resultUnknown"};
  return QStringLiteral("TvInstallStage.") + QLatin1String(kTvInstallStageNames[static_cast<int>(stage)]);
}

QString TvTaskProgress::toString() const {
  return QStringLiteral("TvTaskProgress(stage: %1, bytesDone: %2, bytesTotal: %3)")
      .arg(tvInstallStageText(stage))
      .arg(bytesDone)
      .arg(bytesTotal);
}

TvInstallException::TvInstallException(QString message, bool resultUnknown)
    : std::runtime_error(message.toStdString()), message_(std::move(message)), resultUnknown_(resultUnknown) {}

size_t qHash(const TvNetwork& network, size_t seed) { return qHashMulti(seed, network.ipv4, network.prefixLength); }

size_t qHash(const TvConnectedDevice& device, size_t seed) {
  return qHashMulti(seed, device.endpoint, device.name, device.sdkInt, device.abis,
                    device.installedVersionCode.value_or(-1), device.installedVersionCode.has_value(),
                    device.previousInstallVerified, device.previousInstallUnconfirmed);
}

size_t qHash(const TvTaskProgress& progress, size_t seed) {
  return qHashMulti(seed, static_cast<int>(progress.stage), progress.bytesDone, progress.bytesTotal);
}

}  // namespace lk
