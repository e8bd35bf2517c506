// Sessions against the fake television: streams, the shell with its exit
// status, and the one-operation rule with its limits.
#include "tests/support/adb_client_fixture.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using namespace std::chrono_literals;
using test::FakeAdbDeviceOptions;
using test::FakeAdbShellReply;
using test::FakeAdbWrites;

class AdbSessionTest : public test::AdbGenerationsFixture {
 protected:
  std::shared_ptr<AdbSession> open(FakeAdbDeviceOptions options = {}) {
    options.requireAuth = false;
    device_ = startDevice(std::move(options));
    return test::await(connect(*device_));
  }
  std::unique_ptr<test::FakeAdbDevice> device_;
};

std::optional<FakeAdbShellReply> replyFor(const QString& command) {
  if (command == QLatin1String("print 65536")) return FakeAdbShellReply{QByteArray(65536, 'a'), 0};
  if (command == QLatin1String("print 65537")) return FakeAdbShellReply{QByteArray(65536, 'a') + "b", 4};
  if (command == QLatin1String("two lines")) return FakeAdbShellReply{"one\ntwo", 3};
  if (command == QLatin1String("ends with a line")) return FakeAdbShellReply{"done\n", 0};
  return std::nullopt;
}

TEST_P(AdbSessionTest, ShellReturnsOutputAndExitStatus) {
  FakeAdbDeviceOptions options;
  options.profile.customShell = &replyFor;
  options.writes = FakeAdbWrites::split;
  options.staleCloses = true;  // every close comes twice; the second is dropped
  auto session = open(options);

  EXPECT_EQ(test::await(session->shell(QStringLiteral("two lines"))), (AdbShellResult{"one\ntwo", 3, false}));
  EXPECT_EQ(test::await(session->shell(QStringLiteral("ends with a line"))), (AdbShellResult{"done\n", 0, false}));
  const AdbShellResult full = test::await(session->shell(QStringLiteral("print 65536")));
  EXPECT_EQ(full.output.size(), 65536);
  EXPECT_FALSE(full.truncated);
  const AdbShellResult cut = test::await(session->shell(QStringLiteral("print 65537")));
  EXPECT_EQ(cut.output, QString(65536, u'a'));
  EXPECT_TRUE(cut.truncated);
  EXPECT_EQ(cut.exitCode, 4);  // the status line sits in the tail

  // Local stream ids count up from 1; the wrapped command carries a fresh marker each time.
  const QList<AdbPacket> opens = device_->clientPackets(adb_command::OPEN);
  ASSERT_EQ(opens.size(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(opens[i].arg0, quint32(i + 1));
  EXPECT_TRUE(opens[0].payload.startsWith("shell:(two lines); __lk_adb_rc=$?; printf '\\n__LK_ADB_"));
  const auto marker = [&](int i) { return opens[i].payload.mid(opens[i].payload.indexOf("__LK_ADB_"), 41); };
  EXPECT_NE(marker(0), marker(1));
  EXPECT_EQ(device_->flowViolations(), 0);
}

TEST_P(AdbSessionTest, CarriageReturnsOfTheTerminal) {
  FakeAdbDeviceOptions options;
  options.profile.customShell = &replyFor;
  options.profile.crlf = true;
  auto session = open(options);
  EXPECT_EQ(test::await(session->shell(QStringLiteral("two lines"))).output, "one\r\ntwo");
  EXPECT_EQ(test::await(session->shell(QStringLiteral("ends with a line"))).output, "done\r\n");
}

TEST_P(AdbSessionTest, ShellWithoutStatusLineClosesTheSession) {
  FakeAdbDeviceOptions options;
  options.profile.noStatusLine = true;
  options.profile.customShell = &replyFor;
  auto session = open(options);
  const auto error = test::awaitAdbError(session->shell(QStringLiteral("two lines")));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->toString(), "AdbException(unexpectedClose): Shell closed without confirming its exit status");
  EXPECT_TRUE(session->isClosed());
  EXPECT_EQ(test::awaitAdbError(session->shell(QStringLiteral("two lines")))->toString(),
            "AdbException(closed): ADB session is closed");
}

TEST_P(AdbSessionTest, RefusedServiceIsAnsweredAndEndsTheSession) {
  FakeAdbDeviceOptions options;
  options.refusedServices = {QStringLiteral("shell:(forbidden")};
  auto session = open(options);
  const auto error = test::awaitAdbError(session->shell(QStringLiteral("forbidden")));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->toString(), "AdbException(serviceRejected): The television rejected the ADB service");
  ASSERT_TRUE(test::spinUntil([&] { return !device_->clientPackets(adb_command::CLSE).isEmpty(); }));
  EXPECT_EQ(device_->clientPackets(adb_command::CLSE).value(0).arg0, 1u);
  EXPECT_TRUE(session->isClosed());
}

TEST_P(AdbSessionTest, ArgumentsAreCheckedBeforeAnythingIsSent) {
  auto session = open();
  for (const auto& [command, limit] : {std::pair{QStringLiteral("ls"), 0}, std::pair{QStringLiteral("ls"), 1048577},
                                       std::pair{QString(), 10}, std::pair{QStringLiteral("ls") + QChar(0) + QStringLiteral("x"), 10}}) {
    try {
      test::await(session->shell(command, std::nullopt, limit));
      ADD_FAILURE() << "accepted " << limit;
    } catch (const AdbInvalidArgument& error) {
      EXPECT_EQ(error.message(), "Invalid shell command or output limit");
    }
  }
  EXPECT_TRUE(device_->clientPackets(adb_command::OPEN).isEmpty());
  EXPECT_FALSE(session->isClosed());
}

TEST_P(AdbSessionTest, OneOperationAtATimeAndCancellation) {
  FakeAdbDeviceOptions options;
  options.profile.silentCommands = {QStringLiteral("sleep 100")};
  auto session = open(options);
  AdbCancellationToken token;
  auto running = session->shell(QStringLiteral("sleep 100"), token);
  ASSERT_TRUE(test::spinUntil([&] { return device_->shellCommands().size() == 1; }));
  EXPECT_EQ(test::awaitAdbError(session->shell(QStringLiteral("ls")))->toString(),
            "AdbException(busy): Only one ADB operation may run at a time");
  EXPECT_FALSE(running.isReady());
  token.cancel();
  EXPECT_EQ(test::awaitAdbError(std::move(running))->code(), "cancelled");
  EXPECT_TRUE(session->isClosed());
  EXPECT_EQ(test::awaitAdbError(session->shell(QStringLiteral("ls")))->code(), "closed");
}

TEST_P(AdbSessionTest, ClosingFromOutsideEndsTheWait) {
  FakeAdbDeviceOptions options;
  options.profile.silentCommands = {QStringLiteral("sleep 100")};
  auto session = open(options);
  auto running = session->shell(QStringLiteral("sleep 100"));
  ASSERT_TRUE(test::spinUntil([&] { return device_->shellCommands().size() == 1; }));
  session->close();
  const auto error = test::awaitAdbError(std::move(running));
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->code() == "closed" || error->code() == "connectionClosed") << error->toString().toStdString();
}

TEST_P(AdbSessionTest, DefaultShellLimitIsTheSessionsShellTimeout) {
  ManualClock clock;
  Clock::setShared(&clock);
  FakeAdbDeviceOptions options;
  options.profile.silentCommands = {QStringLiteral("sleep 100")};
  options.requireAuth = false;
  device_ = startDevice(options);
  AdbConnectOptions connectOptions = promptOptions();
  connectOptions.shellTimeout = 4s;
  auto session = test::await(connect(*device_, connectOptions));
  auto running = session->shell(QStringLiteral("sleep 100"));
  ASSERT_TRUE(test::spinUntil([&] { return device_->shellCommands().size() == 1; }));
  clock.advance(3999);
  test::spinUntil([] { return false; }, 20);
  EXPECT_FALSE(running.isReady());
  clock.advance(1);
  EXPECT_EQ(test::awaitAdbError(std::move(running))->code(), "timeout");
  EXPECT_TRUE(session->isClosed());
}

INSTANTIATE_TEST_SUITE_P(Generations, AdbSessionTest, ::testing::ValuesIn(test::kAdbDeviceGenerations),
                         test::adbGenerationName);

}  // namespace
}  // namespace lk
