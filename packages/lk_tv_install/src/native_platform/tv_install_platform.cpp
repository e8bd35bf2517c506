#include "packages/lk_tv_install/src/native_platform/tv_install_platform.h"

#include "packages/lk_tv_install/src/adb_models/adb_exception.h"
#include "packages/lk_tv_install/src/native_platform/native_adb_identity.h"

#include <QRegularExpression>

namespace lk {

bool isDottedIpv4Text(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('.'));
  if (parts.size() != 4) return false;
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
  for (const QString& part : parts)
    if (!digits.match(part).hasMatch() || part.toInt() > 255) return false;
  return true;
}

TvInstallPlatform::TvInstallPlatform(MethodChannelRegistry* registry) : registry_(registry) {}

QCoro::Task<std::optional<TvWifiNetwork>> TvInstallPlatform::getWifiNetwork() const {
  MethodChannel channel(registry_, QString::fromLatin1(kTvInstallChannel));
  const MethodResult result = co_await channel.invokeMethod(QStringLiteral("getWifiNetwork"));
  throwIfTvInstallCallFailed(result);
  if (!result.value.isValid() || result.value.isNull()) co_return std::nullopt;
  const QVariantMap map = result.value.toMap();
  const QVariant ipv4 = map.value(QStringLiteral("ipv4"));
  const QVariant prefix = map.value(QStringLiteral("prefixLength"));
  const bool prefixIsInteger = prefix.typeId() == QMetaType::Int || prefix.typeId() == QMetaType::LongLong;
  if (result.value.typeId() != QMetaType::QVariantMap || ipv4.typeId() != QMetaType::QString ||
      !isDottedIpv4Text(ipv4.toString()) || !prefixIsInteger || prefix.toLongLong() < 1 || prefix.toLongLong() > 32)
    throw PlatformCallException(QStringLiteral("invalid_network"), QStringLiteral("无法读取 Wi-Fi 网络地址"));
  co_return TvWifiNetwork{ipv4.toString(), prefix.toInt()};
}

QCoro::Task<void> TvInstallPlatform::openNetworkSettings() const {
  MethodChannel channel(registry_, QString::fromLatin1(kTvInstallChannel));
  const MethodResult result = co_await channel.invokeMethod(QStringLiteral("openNetworkSettings"));
  throwIfTvInstallCallFailed(result);
}

}  // namespace lk
