#include "core/utils/device_info_helper.h"

#include "platform/storage/key_value_store.h"

#include <QDebug>
#include <QUuid>

#include <optional>

namespace lk {

namespace {

std::optional<QString>& knownId() {
  static std::optional<QString> id;
  return id;
}

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(); }

QString readOrCreate() {
  try {
    KeyValueStore& store = KeyValueStore::shared();
    if (const auto stored = store.getString(QString::fromLatin1(kFallbackDeviceIdKey));
        stored && !stored->trimmed().isEmpty())
      return *stored;
    const QString id = newId();
    if (!store.setString(QString::fromLatin1(kFallbackDeviceIdKey), id))
      qWarning("device id: could not be stored; this run uses a temporary one");
    return id;
  } catch (const std::exception& error) {
    qWarning("device id: the store failed (%s); this run uses a temporary one", error.what());
    return newId();
  }
}

}  // namespace

QCoro::Task<QString> DeviceInfoHelper::getDeviceId() {
  if (!knownId()) knownId() = readOrCreate();
  co_return QString(*knownId());  // a copy: QCoro moves from a co_returned lvalue
}

QCoro::Task<nlohmann::ordered_json> DeviceInfoHelper::getDeviceDetails() {
  const QString id = co_await getDeviceId();
  nlohmann::ordered_json details = nlohmann::ordered_json::object();
  details["deviceId"] = id.toStdString();
  details["platformType"] = platformName().toStdString();
  co_return details;
}

void DeviceInfoHelper::resetForTesting() { knownId().reset(); }

}  // namespace lk
