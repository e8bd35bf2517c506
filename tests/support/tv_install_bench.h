#pragma once
// The install feature's test bench: a loopback /24 of its own with fake
// televisions, the program's native identity and a fake Wi-Fi answer on the
// channel "lk_tv_install", the API's fake service (the menu with the sample
// release) and the package over https from a second fake service whose
// certificate only this test process trusts.
#include "core/network/dio_client.h"
#include "features/profile/data/repositories/profile_repository_impl.h"
#include "features/tv_install/data/repositories/tv_install_repository_impl.h"
#include "packages/lk_tv_install/src/native_platform/native_adb_identity.h"
#include "platform/storage/app_folders.h"
#include "runner/tv_install_channel.h"
#include "tests/support/adb_test_network.h"
#include "tests/support/api_clients.h"
#include "tests/support/fake_adb_device.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/tv_install_key.h"
#include "tests/support/fake_service/sample/tv_package_sample.h"
#include "tests/support/test_helpers.h"
#include "tests/support/test_tls.h"

#include <gtest/gtest.h>

namespace lk::test {

class TvInstallBench {
 public:
  // Call with TAVIKORA_DATA_DIR pointing at the test's folder (the app's key lives there).
  TvInstallBench() {
    EXPECT_TRUE(api.start());
    EXPECT_TRUE(cdn.startTls(loopbackTls().serverConfiguration()));
    tv_package_sample::setOrigin(cdn.origin());
    installApiClients(api.baseUrl());
    resourceClient = DioClient::createResourceClient();
    placeSharedTvInstallKey();
    native = std::make_unique<TvInstallNativeService>();
    registry.setHandler(QString::fromLatin1(kTvInstallChannelName),
                        [this](const MethodCall& call, std::shared_ptr<MethodReply> reply) {
                          if (call.method == QLatin1String("getWifiNetwork")) {
                            ++wifiQueries;
                            reply->success(wifi);
                            return;
                          }
                          if (call.method == QLatin1String("openNetworkSettings")) {
                            ++settingsOpened;
                            reply->error(QStringLiteral("unavailable"), QStringLiteral("no settings page"));
                            return;
                          }
                          native->handle(call, reply);
                        });
    setWifi(true);
  }
  ~TvInstallBench() { tv_package_sample::setOrigin(QString()); }

  // This computer as host 1 of the test's /24, or no network at all.
  void setWifi(bool on, int prefixLength = 24) {
    wifi = on ? QVariant(QVariantMap{{QStringLiteral("ipv4"), network.address(1)},
                                     {QStringLiteral("prefixLength"), prefixLength}})
              : QVariant();
  }

  std::shared_ptr<TvInstallRepositoryImpl> repository(AdbScanner scanner = AdbScanner()) {
    auto cache = std::make_shared<TvApkCache>(*resourceClient, [] { return AppFolders::tempDir(); });
    auto profile = std::make_shared<ProfileRepositoryImpl>(ProfileApi(DioClient::dio()));
    return std::make_shared<TvInstallRepositoryImpl>(cache, profile, &registry, std::move(scanner));
  }

  // A television (or whatever the options make it) on host `host` of the test's /24.
  std::unique_ptr<FakeAdbDevice> startDevice(FakeAdbDeviceOptions options = {}, int host = 2, quint16 port = 5555) {
    auto device = std::make_unique<FakeAdbDevice>(std::move(options));
    EXPECT_TRUE(device->listen(network.address(host), port));
    return device;
  }
  // The device knows the app's key already (no prompt).
  void trustApp(FakeAdbDevice& device) {
    NativeAdbIdentity identity(&registry);
    const QString key = await(identity.getAdbPublicKey());
    QByteArray modulus;
    quint32 exponent = 0;
    ASSERT_TRUE(FakeAdbDevice::checkPublicKeyStructure(QByteArray::fromBase64(key.section(' ', 0, 0).toLatin1()),
                                                       &modulus, &exponent));
    device.trustKey(modulus, exponent);
  }
  // The sample release, its artifact for arm64-v8a pointing at `path` of the https service.
  static TvRelease release(const char* path = tv_package_sample::kPackagePath) {
    return *parseTvRelease(tv_package_sample::release(QString::fromLatin1(path)));
  }

  TrustLoopbackTls trust;
  AdbTestNetwork network;
  FakeService api;
  FakeService cdn{QString()};
  std::unique_ptr<HttpClient> resourceClient;
  MethodChannelRegistry registry;
  std::unique_ptr<TvInstallNativeService> native;
  QVariant wifi;
  int wifiQueries = 0;
  int settingsOpened = 0;
};

}  // namespace lk::test
