// The app's checks of every answer on the installer's channel, against a
// native side the test controls, and the public-key text built from the
// program's real identity.
#include "packages/lk_tv_install/src/native_platform/native_adb_identity.h"
#include "packages/lk_tv_install/src/native_platform/tv_install_platform.h"
#include "packages/lk_tv_install/src/adb_models/adb_exception.h"
#include "runner/tv_install_channel.h"
#include "tests/support/fake_adb_device.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lk {
namespace {

class ScriptedNativeSide {
 public:
  explicit ScriptedNativeSide(MethodChannelRegistry* registry) {
    registry->setHandler(QString::fromLatin1(kTvInstallChannelName),
                         [this](const MethodCall& call, std::shared_ptr<MethodReply> reply) {
                           ++calls[call.method];
                           reply->success(answers.value(call.method));
                         });
  }
  QMap<QString, QVariant> answers;
  QMap<QString, int> calls;
};

QString platformErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const PlatformCallException& error) {
    return error.code() + u' ' + error.message();
  }
  return QStringLiteral("no error");
}

QVariantMap identityReply(QByteArray modulus, QVariant exponent) {
  QVariantMap map;
  map.insert(QStringLiteral("modulus"), modulus);
  map.insert(QStringLiteral("exponent"), exponent);
  return map;
}

TEST(NativeAdbIdentityTest, RefusesMalformedIdentities) {
  QByteArray good(256, '\x11');
  good[0] = char(0xC3);
  good[255] = char(0x01);
  QByteArray small = good.left(255), low = good, even = good;
  low[0] = char(0x7F);
  even[255] = char(0x02);
  const QVariant cases[] = {QVariant(), identityReply(small, 65537), identityReply(low, 65537), identityReply(even, 65537),
                            identityReply(good, 5), identityReply(good, QStringLiteral("65537"))};
  for (const QVariant& reply : cases) {
    MethodChannelRegistry registry;
    ScriptedNativeSide native(&registry);
    native.answers.insert(QStringLiteral("getAdbIdentity"), reply);
    NativeAdbIdentity identity(&registry);
    EXPECT_EQ(platformErrorOf([&] { test::await(identity.getAdbPublicKey()); }), "identity_invalid ADB RSA 公钥无效");
  }
}

TEST(NativeAdbIdentityTest, SignaturesMustBe256BytesAndDigests20) {
  MethodChannelRegistry registry;
  ScriptedNativeSide native(&registry);
  native.answers.insert(QStringLiteral("signAdbToken"), QByteArray(255, 'x'));
  NativeAdbIdentity identity(&registry);
  EXPECT_EQ(platformErrorOf([&] { test::await(identity.signTokenSha1Digest(QByteArray(20, 't'))); }),
            "identity_invalid ADB 身份签名无效");
  try {
    test::await(identity.signTokenSha1Digest(QByteArray(19, 't')));
    ADD_FAILURE() << "a 19-byte digest was sent";
  } catch (const AdbInvalidArgument& error) {
    EXPECT_EQ(error.name(), "digest.length");
    EXPECT_EQ(error.message(), "ADB AUTH requires a 20-byte SHA-1 digest");
  }
  EXPECT_EQ(native.calls.value(QStringLiteral("signAdbToken")), 1);
}

TEST(NativeAdbIdentityTest, PublicKeyTextFromTheProgramsIdentity) {
  QTemporaryDir dir;
  MethodChannelRegistry registry;
  TvInstallNativeService service(dir.path() + QStringLiteral("/tv/adb_identity.pem"));
  service.registerOn(&registry);
  NativeAdbIdentity identity(&registry);
  const QString text = test::await(identity.getAdbPublicKey());
  ASSERT_TRUE(text.endsWith(QLatin1String(" lk_tv_install@mobile")));
  const QByteArray structure = QByteArray::fromBase64(text.section(u' ', 0, 0).toLatin1());
  QByteArray modulus;
  quint32 exponent = 0;
  ASSERT_TRUE(test::FakeAdbDevice::checkPublicKeyStructure(structure, &modulus, &exponent));
  EXPECT_EQ(exponent, 65537u);
  const QByteArray token = QByteArray::fromHex("00112233445566778899aabbccddeeff01234567");
  const QByteArray signature = test::await(identity.signTokenSha1Digest(token));
  EXPECT_TRUE(test::FakeAdbDevice::verifyTokenSignature(modulus, exponent, token, signature));
  EXPECT_FALSE(test::FakeAdbDevice::verifyTokenSignature(modulus, exponent, QByteArray(20, 'x'), signature));
}

TEST(TvInstallPlatformTest, WifiAnswersAreChecked) {
  const auto network = [](QVariant ipv4, QVariant prefix) {
    QVariantMap map;
    map.insert(QStringLiteral("ipv4"), ipv4);
    map.insert(QStringLiteral("prefixLength"), prefix);
    return QVariant(map);
  };
  struct Case {
    QVariant reply;
    std::optional<TvWifiNetwork> expected;  // nothing with `invalid`: the reply is refused
    bool invalid;
  };
  const Case cases[] = {
      {QVariant(), std::nullopt, false},
      {network(QStringLiteral("192.168.1.23"), 24), TvWifiNetwork{"192.168.1.23", 24}, false},
      {network(QStringLiteral("192.168.001.023"), 32), TvWifiNetwork{"192.168.001.023", 32}, false},
      {network(QStringLiteral("192.168.1.256"), 24), std::nullopt, true},
      {network(QStringLiteral("192.168.1.0023"), 24), std::nullopt, true},
      {network(QStringLiteral("192.168.1"), 24), std::nullopt, true},
      {network(QStringLiteral("192.168.1.2"), 0), std::nullopt, true},
      {network(QStringLiteral("192.168.1.2"), 33), std::nullopt, true},
      {network(QStringLiteral("192.168.1.2"), QStringLiteral("24")), std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.toMap().value(QStringLiteral("ipv4")).toString().toStdString());
    MethodChannelRegistry registry;
    ScriptedNativeSide native(&registry);
    native.answers.insert(QStringLiteral("getWifiNetwork"), c.reply);
    TvInstallPlatform platform(&registry);
    if (c.invalid) {
      EXPECT_EQ(platformErrorOf([&] { test::await(platform.getWifiNetwork()); }), "invalid_network 无法读取 Wi-Fi 网络地址");
    } else {
      EXPECT_EQ(test::await(platform.getWifiNetwork()), c.expected);
    }
  }
}

}  // namespace
}  // namespace lk
