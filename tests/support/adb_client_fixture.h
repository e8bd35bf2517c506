#pragma once
// The television client's test bench: the program's own native identity on a
// channel registry of the test (its key in the test's data folder), a fake
// television on its own loopback /24, and a record of the identity calls.
#include "packages/lk_tv_install/src/adb_client/adb_client.h"
#include "runner/tv_install_channel.h"
#include "tests/support/adb_test_network.h"
#include "tests/support/fake_adb_device.h"
#include "tests/support/test_helpers.h"
#include "tests/support/tv_install_key.h"

#include <gtest/gtest.h>
#include <QStringList>

#include <string>

namespace lk::test {

// Devices of the first protocol version (4096-byte payloads, every checksum
// filled in) and current ones (checksums left out, 1 MiB payloads).
struct AdbDeviceGeneration {
  const char* name;
  quint32 version;
  quint32 maxPayload;
};
inline constexpr AdbDeviceGeneration kAdbDeviceGenerations[] = {{"Legacy", 0x01000000, 4096},
                                                                {"Current", 0x01000001, 1048576}};
inline std::string adbGenerationName(const ::testing::TestParamInfo<AdbDeviceGeneration>& info) {
  return info.param.name;
}

class AdbClientFixture : public DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    placeSharedTvInstallKey();
    native_ = std::make_unique<TvInstallNativeService>();
    registry_.setHandler(QString::fromLatin1(kTvInstallChannelName),
                         [this](const MethodCall& call, std::shared_ptr<MethodReply> reply) {
                           nativeCalls_ << call.method;
                           if (failNextIdentity_ && call.method == QLatin1String("getAdbIdentity")) {
                             failNextIdentity_ = false;
                             reply->error(QStringLiteral("identity_unavailable"), QStringLiteral("no key"));
                             return;
                           }
                           native_->handle(call, reply);
                         });
    identity_ = std::make_shared<NativeAdbIdentity>(&registry_);
  }
  void TearDown() override {
    Clock::setShared(nullptr);
    DataDirTest::TearDown();
  }

  // A device listening on host `host` of this test's /24. With a generation
  // set, the version and payload size a test left at the fake's defaults are the generation's.
  std::unique_ptr<FakeAdbDevice> startDevice(FakeAdbDeviceOptions options = {}, int host = 2, quint16 port = 0) {
    if (generation_) {
      const FakeAdbDeviceOptions defaults;
      if (options.version == defaults.version) options.version = generation_->version;
      if (options.maxPayload == defaults.maxPayload) options.maxPayload = generation_->maxPayload;
    }
    auto device = std::make_unique<FakeAdbDevice>(std::move(options));
    EXPECT_TRUE(device->listen(network_.address(host), port));
    return device;
  }

  static AdbConnectOptions promptOptions() {
    AdbConnectOptions options;
    options.allowPublicKeyPrompt = true;
    return options;
  }

  QCoro::Task<std::shared_ptr<AdbSession>> connect(const FakeAdbDevice& device, AdbConnectOptions options = promptOptions(),
                                                   std::optional<AdbCancellationToken> token = std::nullopt) {
    return AdbClient().connect(device.endpoint(), std::move(token), identity_, std::move(options),
                               [this](AdbConnectionPhase phase) { phases_ << phase; });
  }

  int nativeCallCount(const char* method) const { return int(nativeCalls_.count(QString::fromLatin1(method))); }

  AdbTestNetwork network_;
  MethodChannelRegistry registry_;
  std::unique_ptr<TvInstallNativeService> native_;
  std::shared_ptr<NativeAdbIdentity> identity_;
  QStringList nativeCalls_;
  QList<AdbConnectionPhase> phases_;
  bool failNextIdentity_ = false;
  std::optional<AdbDeviceGeneration> generation_;
};

// The same tests against both generations of device.
class AdbGenerationsFixture : public AdbClientFixture, public ::testing::WithParamInterface<AdbDeviceGeneration> {
 protected:
  void SetUp() override {
    AdbClientFixture::SetUp();
    generation_ = GetParam();
  }
};

}  // namespace lk::test
