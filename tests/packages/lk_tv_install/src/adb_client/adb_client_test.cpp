// Connecting and authenticating against the fake television, with the
// program's own identity service signing the tokens.
#include "tests/support/adb_client_fixture.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using namespace std::chrono_literals;
using Phase = AdbConnectionPhase;
using test::FakeAdbDeviceOptions;
using test::FakeAdbWrites;

class AdbClientTest : public test::AdbGenerationsFixture {};

TEST_P(AdbClientTest, DeviceThatAnswersAtOnceNeedsNoAuthentication) {
  FakeAdbDeviceOptions options;
  options.requireAuth = false;
  options.maxPayload = 1024;
  auto device = startDevice(options);
  auto session = test::await(connect(*device));
  EXPECT_EQ(session->maxPayload(), 1024);
  EXPECT_EQ(session->endpoint(), device->endpoint());
  EXPECT_EQ(phases_, (QList<Phase>{Phase::connecting, Phase::authenticating, Phase::connected}));
  EXPECT_TRUE(device->clientPackets(adb_command::AUTH).isEmpty());
  const AdbPacket hello = device->clientPackets(adb_command::CNXN).value(0);
  // The current version and payload size; the device's answer bounds both.
  EXPECT_EQ(hello.arg0, 0x01000001u);
  EXPECT_EQ(hello.arg1, 1048576u);
  EXPECT_EQ(hello.payload, QByteArray("host::\0", 7));
}

TEST_P(AdbClientTest, PromptAcceptedThenTheStoredKeyIsTrustedWithoutASecondPrompt) {
  FakeAdbDeviceOptions options;
  options.userAcceptsAfterMs = 30;
  options.writes = FakeAdbWrites::split;
  auto device = startDevice(options);
  test::await(connect(*device));
  EXPECT_EQ(phases_, (QList<Phase>{Phase::connecting, Phase::authenticating, Phase::awaitingAuthorization, Phase::connected}));
  EXPECT_EQ(device->promptsShown(), 1);
  EXPECT_EQ(device->invalidPublicKeys(), 0);  // the fake checked the 524-byte structure
  EXPECT_EQ(device->signaturesRejected(), 1);
  const QList<AdbPacket> auth = device->clientPackets(adb_command::AUTH);
  ASSERT_EQ(auth.size(), 2);
  EXPECT_EQ(auth[0].arg0, 2u);
  EXPECT_EQ(auth[0].payload.size(), 256);
  EXPECT_EQ(auth[1].arg0, 3u);
  EXPECT_TRUE(auth[1].payload.endsWith(QByteArray(" lk_tv_install@mobile\0", 22)));

  // A new run: a fresh service reads the same key file, and the television
  // accepts its signature (checked with OpenSSL) without asking again.
  native_ = std::make_unique<TvInstallNativeService>();
  identity_ = std::make_shared<NativeAdbIdentity>(&registry_);
  phases_.clear();
  test::await(connect(*device));
  EXPECT_EQ(phases_, (QList<Phase>{Phase::connecting, Phase::authenticating, Phase::connected}));
  EXPECT_EQ(device->promptsShown(), 1);
  EXPECT_EQ(device->signaturesAccepted(), 1);
}

TEST_P(AdbClientTest, WithoutPromptingAnUnknownKeyStopsAfterOneSignature) {
  auto device = startDevice();
  AdbConnectOptions options = promptOptions();
  options.allowPublicKeyPrompt = false;
  const auto error = test::awaitAdbError(connect(*device, options));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->toString(),
            "AdbException(authorization_required): Device authorization is required before its type can be checked");
  EXPECT_EQ(device->clientPackets(adb_command::AUTH).size(), 1);
  EXPECT_EQ(device->promptsShown(), 0);
  EXPECT_EQ(nativeCallCount("getAdbIdentity"), 0);
}

TEST_P(AdbClientTest, TheNinthTokenIsRefused) {
  FakeAdbDeviceOptions options;
  options.keepSendingTokens = true;
  auto device = startDevice(options);
  const auto error = test::awaitAdbError(connect(*device));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->toString(), "AdbException(authentication): Invalid ADB authentication challenge");
  int signatures = 0, keys = 0;
  for (const AdbPacket& packet : device->clientPackets(adb_command::AUTH)) (packet.arg0 == 2 ? signatures : keys)++;
  EXPECT_EQ(signatures, 7);  // the first token, then every token after the key
  EXPECT_EQ(keys, 1);
}

TEST_P(AdbClientTest, PayloadSizesAndVersions) {
  struct Case {
    quint32 version;
    quint32 maxPayload;
    int expected;  // 0: refused
  };
  generation_.reset();  // the cases say it all
  for (const Case c : {Case{0x01000000, 1024, 1024}, Case{0x01000001, 1048576, 1048576},
                       Case{0x01000001, 4194304, 1048576}, Case{0x01000002, 262144, 262144}, Case{0x01000000, 256, 256},
                       Case{0x01000000, 255, 0}, Case{0x00FFFFFF, 4096, 0}}) {
    SCOPED_TRACE(c.maxPayload);
    FakeAdbDeviceOptions options;
    options.requireAuth = false;
    options.version = c.version;
    options.maxPayload = c.maxPayload;
    auto device = startDevice(options);
    if (c.expected) {
      EXPECT_EQ(test::await(connect(*device))->maxPayload(), c.expected);
    } else {
      const auto error = test::awaitAdbError(connect(*device));
      ASSERT_TRUE(error);
      EXPECT_EQ(error->toString(), "AdbException(protocol): Unsupported ADB protocol or packet size");
    }
  }
}

TEST_P(AdbClientTest, TlsDemandIsRefused) {
  FakeAdbDeviceOptions options;
  options.stls = true;
  auto device = startDevice(options);
  const auto error = test::awaitAdbError(connect(*device));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), "unsupported_tls");
}

TEST_P(AdbClientTest, WaitsAreBoundedOnTheClockAndEndTheConnection) {
  ManualClock clock;
  Clock::setShared(&clock);
  FakeAdbDeviceOptions options;
  options.userAcceptsAfterMs = std::nullopt;  // the user never answers
  auto device = startDevice(options);
  AdbConnectOptions connectOptions = promptOptions();
  connectOptions.authorizationTimeout = 3s;
  auto pending = connect(*device, connectOptions);
  ASSERT_TRUE(test::spinUntil([&] { return phases_.contains(Phase::awaitingAuthorization); }));
  clock.advance(2999);
  test::spinUntil([] { return false; }, 20);
  EXPECT_FALSE(pending.isReady());
  clock.advance(1);
  const auto error = test::awaitAdbError(std::move(pending));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), "timeout");

  // Cancelled while the television shows its prompt.
  AdbCancellationToken token;
  phases_.clear();
  auto cancelled = connect(*device, connectOptions, token);
  ASSERT_TRUE(test::spinUntil([&] { return phases_.contains(Phase::awaitingAuthorization); }));
  token.cancel();
  EXPECT_EQ(test::awaitAdbError(std::move(cancelled))->toString(), "AdbException(cancelled): Operation cancelled");
  EXPECT_NE(phases_.last(), Phase::connected);

  // A peer that accepts and never answers: the handshake's own limit.
  test::ScriptedTcpPeer silent(network_.address(9));
  AdbConnectOptions quick = promptOptions();
  quick.operationTimeout = 2s;
  auto silentConnect = AdbClient().connect(AdbEndpoint{network_.address(9), silent.port()}, std::nullopt, identity_, quick);
  silent.received(24);
  clock.advance(2000);
  EXPECT_EQ(test::awaitAdbError(std::move(silentConnect))->code(), "timeout");
  EXPECT_TRUE(test::spinUntil([&] { return silent.connection()->state() != QAbstractSocket::ConnectedState; }));
}

TEST_P(AdbClientTest, ConcurrentConnectsShareOneIdentityRequest) {
  auto first = startDevice({}, 2);
  auto second = startDevice({}, 3);
  auto a = connect(*first);
  auto b = connect(*second);
  test::await(std::move(a));
  test::await(std::move(b));
  EXPECT_EQ(nativeCallCount("getAdbIdentity"), 1);
  EXPECT_EQ(first->promptsShown() + second->promptsShown(), 2);

  // A failed identity request is forgotten: the next connect that needs it asks again.
  auto identity = std::make_shared<NativeAdbIdentity>(&registry_);
  identity_ = identity;
  auto third = startDevice({}, 4);
  failNextIdentity_ = true;
  const auto error = test::awaitAdbError(connect(*third));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->toString(), "AdbException(connection): Could not connect to ADB");
  test::await(connect(*third));
  EXPECT_EQ(nativeCallCount("getAdbIdentity"), 3);
}

TEST_P(AdbClientTest, RefusalsBeforeAndAtTheSocket) {
  EXPECT_THROW(test::await(AdbClient().connect({QString(), 5555}, std::nullopt, identity_, {})), AdbInvalidArgument);
  EXPECT_THROW(test::await(AdbClient().connect({network_.address(2), 70000}, std::nullopt, identity_, {})), AdbInvalidArgument);
  AdbCancellationToken cancelled;
  cancelled.cancel();
  EXPECT_EQ(test::awaitAdbError(AdbClient().connect({network_.address(2), 5555}, cancelled, identity_, {}))->code(), "cancelled");
  // Nobody listens: the socket's refusal is a connection failure with its cause.
  const auto refused = test::awaitAdbError(AdbClient().connect({network_.address(2), 5555}, std::nullopt, identity_, {}));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code(), "connection");
  EXPECT_TRUE(refused->cause());
}

INSTANTIATE_TEST_SUITE_P(Generations, AdbClientTest, ::testing::ValuesIn(test::kAdbDeviceGenerations),
                         test::adbGenerationName);

}  // namespace
}  // namespace lk
