#include "packages/lk_tv_install/src/adb_models/adb_models.h"

namespace lk {

AdbDeviceKind AdbDeviceInfo::deviceKind() const {
  QStringList traits;
  for (const QString& part : characteristics.toLower().split(QLatin1Char(','))) traits << part.trimmed();
  QStringList featureSet;
  for (const QString& feature : features) featureSet << feature.trimmed().toLower();
  const auto hasTrait = [&](const char* name) { return traits.contains(QLatin1String(name)); };
  const auto hasFeature = [&](const char* name) { return featureSet.contains(QLatin1String(name)); };

  if (hasTrait("tv") || hasTrait("television") || hasFeature("android.hardware.type.television") ||
      hasFeature("android.software.leanback") || hasFeature("android.software.leanback_only"))
    return AdbDeviceKind::television;
  if (hasTrait("phone") || hasTrait("handset") || hasTrait("tablet") || hasTrait("watch") ||
      hasFeature("android.hardware.type.watch"))
    return AdbDeviceKind::mobile;
  for (const QString& feature : featureSet)
    if (feature == QLatin1String("android.hardware.telephony") ||
        feature.startsWith(QLatin1String("android.hardware.telephony.")))
      return AdbDeviceKind::mobile;
  return AdbDeviceKind::unknown;
}

}  // namespace lk
