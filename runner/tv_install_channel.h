#pragma once
// The program's side of the channel "lk_tv_install": the app's identity for
// televisions (an RSA-2048 key pair made on first use and kept owner-only in
// the support folder; the private key never crosses the channel), the local
// network the scanner may probe, and the system's network settings.
#include "platform/channel/method_channel.h"

#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QString>

#include <memory>
#include <optional>

namespace lk {

inline constexpr char kTvInstallChannelName[] = "lk_tv_install";

// What the network choice needs to know of one interface.
struct LocalInterface {
  QString name;
  QNetworkInterface::InterfaceType type = QNetworkInterface::Unknown;
  QNetworkInterface::InterfaceFlags flags;
  QList<QNetworkAddressEntry> entries;
  static QList<LocalInterface> fromSystem();
};

struct LocalNetwork {
  QString ipv4;
  int prefixLength = 0;
  bool operator==(const LocalNetwork&) const = default;
};

// The private IPv4 network (10/8, 172.16/12, 192.168/16) of an interface that
// is up and running: Wi-Fi first, else wired (a desktop on a cable shares the
// television's network). Never loopback, link-local, point-to-point, VPN or
// tunnel interfaces.
std::optional<LocalNetwork> ChooseTvInstallNetwork(const QList<LocalInterface>& interfaces);

class TvInstallNativeService {
 public:
  // The key lives at `keyPath` (default: <support>/tv_install/adb_identity.pem).
  explicit TvInstallNativeService(QString keyPath = defaultKeyPath());
  ~TvInstallNativeService();

  void handle(const MethodCall& call, const std::shared_ptr<MethodReply>& reply);
  void registerOn(MethodChannelRegistry* registry);

  static QString defaultKeyPath();
  // Replaces the system's interface list (tests).
  void setInterfaceSource(std::function<QList<LocalInterface>()> source) { interfaces_ = std::move(source); }

 private:
  struct Key;
  Key& key();  // loads or creates the key pair; throws std::runtime_error

  QString keyPath_;
  std::unique_ptr<Key> key_;
  std::function<QList<LocalInterface>()> interfaces_ = &LocalInterface::fromSystem;
};

}  // namespace lk
