#pragma once
// The device's own network and its settings page, through the channel
// "lk_tv_install". Every answer is checked before the scanner sees it.
#include "platform/channel/method_channel.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace lk {

struct TvWifiNetwork {
  QString ipv4;
  int prefixLength = 0;
  bool operator==(const TvWifiNetwork&) const = default;
};

// Four dot-separated parts of one to three digits, each at most 255 (leading zeros allowed).
bool isDottedIpv4Text(const QString& text);

class TvInstallPlatform {
 public:
  explicit TvInstallPlatform(MethodChannelRegistry* registry);
  // None when the device is not on a local network.
  QCoro::Task<std::optional<TvWifiNetwork>> getWifiNetwork() const;
  QCoro::Task<void> openNetworkSettings() const;

 private:
  MethodChannelRegistry* registry_;
};

}  // namespace lk
