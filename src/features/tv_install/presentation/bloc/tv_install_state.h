#pragma once
// What the install sheet draws, and the events it sends to its controller.
#include "features/tv_install/domain/entities/tv_install_values.h"
#include "features/tv_install/domain/entities/tv_release.h"
#include "packages/lk_tv_install/src/adb_models/adb_models.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace lk {

struct TvInstallState {
  TvInstallStage stage = TvInstallStage::initial;
  QList<AdbEndpoint> devices;  // in the order found
  std::optional<AdbEndpoint> selected;
  std::optional<QString> deviceName;
  std::optional<QString> message;
  std::optional<double> progress;  // 0..1; none when unknown
  qint64 bytesDone = 0;
  qint64 bytesTotal = 0;
  std::optional<TvRelease> release;

  // Downloading, transferring, installing or verifying.
  bool installing() const;
  // Installing, or loading, scanning, connecting, awaiting the television's authorization.
  bool busy() const;
  bool operator==(const TvInstallState&) const = default;
};

struct TvInstallStartedEvent {
  bool operator==(const TvInstallStartedEvent&) const = default;
};
struct TvInstallRescanEvent {
  bool operator==(const TvInstallRescanEvent&) const = default;
};
struct TvInstallConnectEvent {
  AdbEndpoint endpoint;
  bool operator==(const TvInstallConnectEvent&) const = default;
};
struct TvInstallInstallEvent {
  bool operator==(const TvInstallInstallEvent&) const = default;
};
struct TvInstallCancelEvent {
  bool operator==(const TvInstallCancelEvent&) const = default;
};
struct TvInstallSuspendedEvent {
  bool operator==(const TvInstallSuspendedEvent&) const = default;
};
struct TvInstallNetworkChangedEvent {
  bool force = false;
  bool operator==(const TvInstallNetworkChangedEvent&) const = default;
};
struct TvInstallOpenSettingsEvent {
  bool operator==(const TvInstallOpenSettingsEvent&) const = default;
};

using TvInstallEvent = std::variant<TvInstallStartedEvent, TvInstallRescanEvent, TvInstallConnectEvent,
                                    TvInstallInstallEvent, TvInstallCancelEvent, TvInstallSuspendedEvent,
                                    TvInstallNetworkChangedEvent, TvInstallOpenSettingsEvent>;

}  // namespace lk
