// The program's side of the installer's channel: the identity's key file and
// signatures, and the choice of the network the scanner may probe.
#include "runner/tv_install_channel.h"
#include "tests/support/fake_adb_device.h"
#include "tests/support/test_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace lk {
namespace {

MethodResult callTvInstall(TvInstallNativeService& service, const QString& method, QVariant argument = {}) {
  MethodResult out;
  auto reply = std::make_shared<MethodReply>([&](MethodResult result) { out = std::move(result); });
  service.handle(MethodCall{method, std::move(argument)}, reply);
  return out;
}

QVariant digestArgument(const QByteArray& digest) {
  QVariantMap map;
  map.insert(QStringLiteral("digest"), digest);
  return map;
}

class TvInstallChannelTest : public test::DataDirTest {};

TEST_F(TvInstallChannelTest, IdentityIsMadeOnceKeptOwnerOnlyAndSigns) {
  const QString keyPath = TvInstallNativeService::defaultKeyPath();
  TvInstallNativeService service;
  EXPECT_FALSE(QFileInfo::exists(keyPath));  // made on first use only
  const MethodResult identity = callTvInstall(service, QStringLiteral("getAdbIdentity"));
  ASSERT_TRUE(identity.isSuccess());
  const QByteArray modulus = identity.value.toMap().value(QStringLiteral("modulus")).toByteArray();
  const qlonglong exponent = identity.value.toMap().value(QStringLiteral("exponent")).toLongLong();
  ASSERT_EQ(modulus.size(), 256);
  EXPECT_GE(quint8(modulus[0]), 0x80);
  EXPECT_EQ(exponent, 65537);
  EXPECT_EQ(QFileInfo(keyPath).permissions() & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(QFileInfo(QFileInfo(keyPath).absolutePath()).permissions() & 0x7077,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_TRUE(QFileInfo(keyPath).absolutePath().startsWith(dataDir()));

  const QByteArray token = QByteArray::fromHex("0f1e2d3c4b5a69788796a5b4c3d2e1f00112233a");
  const MethodResult signature = callTvInstall(service, QStringLiteral("signAdbToken"), digestArgument(token));
  ASSERT_TRUE(signature.isSuccess());
  EXPECT_TRUE(test::FakeAdbDevice::verifyTokenSignature(modulus, quint32(exponent), token, signature.value.toByteArray()));
  EXPECT_FALSE(callTvInstall(service, QStringLiteral("signAdbToken"), digestArgument(token.left(19))).isSuccess());
  EXPECT_FALSE(callTvInstall(service, QStringLiteral("signAdbToken"), QStringLiteral("not a map")).isSuccess());

  // A wider key file is tightened and the same identity goes on.
  ASSERT_TRUE(QFile::setPermissions(keyPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
  TvInstallNativeService again;
  EXPECT_EQ(callTvInstall(again, QStringLiteral("getAdbIdentity")).value.toMap().value(QStringLiteral("modulus")).toByteArray(),
            modulus);
  EXPECT_EQ(QFileInfo(keyPath).permissions() & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(TvInstallChannelTest, UnusableKeyFileIsSetAsideForANewIdentity) {
  const QString keyPath = TvInstallNativeService::defaultKeyPath();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(keyPath).absolutePath()));
  QFile broken(keyPath);
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("-----BEGIN PRIVATE KEY-----\nbroken\n-----END PRIVATE KEY-----\n");
  broken.close();
  TvInstallNativeService service;
  EXPECT_TRUE(callTvInstall(service, QStringLiteral("getAdbIdentity")).isSuccess());
  EXPECT_TRUE(QFileInfo::exists(keyPath + QStringLiteral(".corrupt")));
}

QNetworkAddressEntry tvEntry(const char* ip, int prefix) {
  QNetworkAddressEntry entry;
  entry.setIp(QHostAddress(QString::fromLatin1(ip)));
  entry.setPrefixLength(prefix);
  return entry;
}

TEST(TvInstallNetworkTest, PrivateIpv4OfAnUpInterfaceWifiFirst) {
  using Flags = QNetworkInterface::InterfaceFlags;
  const Flags running = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
  const LocalInterface loopback{"lo", QNetworkInterface::Loopback, running | QNetworkInterface::IsLoopBack,
                                {tvEntry("127.0.0.1", 8)}};
  const LocalInterface cable{"eth0", QNetworkInterface::Ethernet, running, {tvEntry("fe80::1", 64), tvEntry("10.1.2.3", 16)}};
  const LocalInterface wifi{"wlan0", QNetworkInterface::Wifi, running, {tvEntry("192.168.31.20", 24)}};
  const LocalInterface wifiDown{"wlan1", QNetworkInterface::Wifi, QNetworkInterface::IsUp, {tvEntry("192.168.7.2", 24)}};
  const LocalInterface publicWifi{"wlan2", QNetworkInterface::Wifi, running, {tvEntry("8.8.4.4", 24)}};
  const LocalInterface linkLocal{"wlan3", QNetworkInterface::Wifi, running, {tvEntry("169.254.3.4", 16)}};
  const LocalInterface vpn{"tun0", QNetworkInterface::Virtual, running | QNetworkInterface::IsPointToPoint,
                           {tvEntry("10.8.0.2", 24)}};
  const LocalInterface bridge{"docker0", QNetworkInterface::Ethernet, running, {tvEntry("172.17.0.1", 16)}};
  const LocalInterface edge172{"eth1", QNetworkInterface::Ethernet, running, {tvEntry("172.32.0.5", 24)}};

  struct Case {
    QList<LocalInterface> interfaces;
    std::optional<LocalNetwork> expected;
  };
  const Case cases[] = {
      {{loopback, cable, wifi}, LocalNetwork{"192.168.31.20", 24}},
      {{loopback, cable}, LocalNetwork{"10.1.2.3", 16}},
      {{wifiDown, publicWifi, linkLocal, cable}, LocalNetwork{"10.1.2.3", 16}},
      {{loopback, vpn, bridge, edge172}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseTvInstallNetwork(c.interfaces), c.expected);

  TvInstallNativeService service(QStringLiteral("/nonexistent/key.pem"));
  service.setInterfaceSource([&] { return QList<LocalInterface>{loopback, wifi}; });
  const MethodResult reply = callTvInstall(service, QStringLiteral("getWifiNetwork"));
  EXPECT_EQ(reply.value.toMap().value(QStringLiteral("ipv4")), "192.168.31.20");
  EXPECT_EQ(reply.value.toMap().value(QStringLiteral("prefixLength")), 24);
  service.setInterfaceSource([] { return QList<LocalInterface>{}; });
  const MethodResult none = callTvInstall(service, QStringLiteral("getWifiNetwork"));
  EXPECT_TRUE(none.isSuccess());
  EXPECT_FALSE(none.value.isValid());
}

}  // namespace
}  // namespace lk
