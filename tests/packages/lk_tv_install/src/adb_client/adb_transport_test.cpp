// The packet codec against byte tables, and the transport against a peer that
// sends raw bytes: reassembly, the stale-close table and the guarded waits.
#include "packages/lk_tv_install/src/adb_client/adb_packet.h"
#include "packages/lk_tv_install/src/adb_client/adb_socket_attempt.h"
#include "packages/lk_tv_install/src/adb_client/adb_transport.h"
#include "tests/support/adb_test_network.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace lk {
namespace {

using namespace std::chrono_literals;

QByteArray rawHeader(quint32 command, quint32 arg0, quint32 arg1, quint32 length, quint32 checksum, quint32 magic) {
  QByteArray out(24, 0);
  auto* p = reinterpret_cast<uchar*>(out.data());
  for (const quint32 value : {command, arg0, arg1, length, checksum, magic}) {
    qToLittleEndian(value, p);
    p += 4;
  }
  return out;
}

QCoro::Task<int> adbTransportTestSleep(int ms) {
  co_await Clock::shared().sleep(ms);
  co_return ms;
}

QString decodeFailure(const QByteArray& bytes) {
  AdbPacketDecoder decoder;
  decoder.append(bytes);
  try {
    while (decoder.next()) {
    }
  } catch (const AdbException& error) {
    return error.code() + QStringLiteral(": ") + error.message();
  }
  return {};
}

TEST(AdbPacketCodecTest, EncodesTheHeaderLittleEndianWithChecksumAndMagic) {
  const AdbPacket connect{adb_command::CNXN, 0x01000000, 4096, QByteArray("host::\0", 7)};
  const QByteArray bytes = encodeAdbPacket(connect);
  EXPECT_EQ(bytes.left(24).toHex(),
            QByteArray("434e584e" "00000001" "00100000" "07000000" "32020000" "bcb1a7b1"));
  EXPECT_EQ(bytes.mid(24), connect.payload);
  EXPECT_EQ(adbChecksum(QByteArray()), 0u);
  EXPECT_EQ(adbChecksum(QByteArray("\xff\xff", 2)), 510u);  // bytes count as unsigned

  AdbPacketDecoder decoder;
  decoder.append(bytes);
  EXPECT_EQ(decoder.next(), connect);
}

TEST(AdbPacketCodecTest, PayloadLimitIs4096BothWays) {
  const AdbPacket largest{adb_command::WRTE, 1, 2, QByteArray(4096, 'x')};
  AdbPacketDecoder decoder;
  decoder.append(encodeAdbPacket(largest));
  EXPECT_EQ(decoder.next(), largest);
  try {
    encodeAdbPacket(AdbPacket{adb_command::WRTE, 1, 2, QByteArray(4097, 'x')});
    FAIL() << "a 4097-byte payload was encoded";
  } catch (const AdbException& error) {
    EXPECT_EQ(error.code(), "protocol");
    EXPECT_EQ(error.message(), "ADB payload exceeds the negotiated limit");
  }
}

TEST(AdbPacketCodecTest, TheAgreedVersionDecidesPayloadSizeAndChecksums) {
  const AdbWireRules legacy = AdbWireRules::agreed(0x01000000, 4096);
  const AdbWireRules current = AdbWireRules::agreed(0x01000001, 1048576);
  const AdbPacket large{adb_command::WRTE, 1, 2, QByteArray(1048576, 'x')};
  const AdbPacket small{adb_command::WRTE, 1, 2, QByteArray("abc")};
  // The current version leaves the checksum out when sending.
  EXPECT_EQ(encodeAdbPacket(small, current).mid(16, 4), QByteArray(4, '\0'));
  EXPECT_EQ(encodeAdbPacket(small, legacy), encodeAdbPacket(small));
  EXPECT_THROW(encodeAdbPacket(large, legacy), AdbException);
  struct Case {
    const char* name;
    AdbWireRules rules;
    QByteArray bytes;
    const char* failure;  // empty: decoded
  };
  const QByteArray unfilled = encodeAdbPacket(small, current);
  QByteArray wrong = encodeAdbPacket(small);
  wrong[16] = char(wrong[16] + 1);
  const Case cases[] = {
      {"1 MiB under the current version", current, encodeAdbPacket(large, current), ""},
      {"1 MiB under the first version", legacy, encodeAdbPacket(large, current), "protocol: Invalid ADB frame header"},
      {"no checksum under the current version", current, unfilled, ""},
      {"no checksum under the first version", legacy, unfilled, "checksum: ADB packet checksum mismatch"},
      {"a wrong checksum under the current version", current, wrong, "checksum: ADB packet checksum mismatch"},
  };
  for (const Case& c : cases) {
    AdbPacketDecoder decoder;
    decoder.setRules(c.rules);
    decoder.append(c.bytes);
    QString failure;
    try {
      EXPECT_TRUE(decoder.next().has_value()) << c.name;
    } catch (const AdbException& error) {
      failure = error.code() + QStringLiteral(": ") + error.message();
    }
    EXPECT_EQ(failure, QString::fromLatin1(c.failure)) << c.name;
  }
}

TEST(AdbPacketCodecTest, RefusesBadHeadersBeforeAnyPayloadByte) {
  const quint32 okay = adb_command::OKAY;
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* failure;
  };
  const Case cases[] = {
      {"magic not the complement", rawHeader(okay, 1, 2, 0, 0, okay), "protocol: Invalid ADB frame header"},
      {"payload length 4097", rawHeader(okay, 1, 2, 4097, 0, ~okay), "protocol: Invalid ADB frame header"},
      {"unknown command", rawHeader(0x41424344, 1, 2, 0, 0, ~0x41424344u), "protocol: Invalid ADB frame header"},
      {"checksum of an empty payload", rawHeader(okay, 1, 2, 0, 5, ~okay), "checksum: ADB packet checksum mismatch"},
      {"checksum of a payload", rawHeader(okay, 1, 2, 2, 1, ~okay) + QByteArray("ab"), "checksum: ADB packet checksum mismatch"},
      {"start TLS", rawHeader(adb_command::STLS, 0x01000000, 0, 0, 0, ~adb_command::STLS),
       "unsupported_tls: This device requires paired TLS wireless debugging"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeFailure(c.bytes), QString::fromLatin1(c.failure));
  }
}

TEST(AdbPacketCodecTest, ChunkBoundariesNeverMatter) {
  const AdbPacket first{adb_command::WRTE, 3, 9, QByteArray("hello, television")};
  const AdbPacket second{adb_command::CLSE, 3, 9, {}};
  const QByteArray stream = encodeAdbPacket(first) + encodeAdbPacket(second);
  for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
    for (const qsizetype step : {qsizetype(1), qsizetype(7), stream.size()}) {
      AdbPacketDecoder decoder;
      QList<AdbPacket> out;
      decoder.append(stream.left(cut));
      while (auto packet = decoder.next()) out << *packet;
      for (qsizetype at = cut; at < stream.size(); at += step) {
        decoder.append(stream.mid(at, step));
        while (auto packet = decoder.next()) out << *packet;
      }
      ASSERT_EQ(out, (QList<AdbPacket>{first, second})) << "cut " << cut << " step " << step;
      EXPECT_EQ(decoder.bufferedBytes(), 0);
    }
  }
}

class AdbTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    peer_ = std::make_unique<test::ScriptedTcpPeer>(network_.address(7));
    auto attempt = AdbSocketAttempt::start(AdbEndpoint{network_.address(7), peer_->port()}, std::nullopt);
    test::await(attempt->connected());
    transport_ = std::make_shared<AdbTransport>(attempt->takeSocket());
    ASSERT_NE(peer_->connection(), nullptr);
  }
  void TearDown() override {
    transport_.reset();
    Clock::setShared(nullptr);
  }

  test::AdbTestNetwork network_;
  std::unique_ptr<test::ScriptedTcpPeer> peer_;
  std::shared_ptr<AdbTransport> transport_;
};

TEST_F(AdbTransportTest, ReadsPacketsSplitAcrossWritesAndMergedInOne) {
  const AdbPacket a{adb_command::WRTE, 5, 1, QByteArray(3000, 'a')};
  const AdbPacket b{adb_command::OKAY, 5, 1, {}};
  const QByteArray bytes = encodeAdbPacket(a) + encodeAdbPacket(b);
  auto receiving = transport_->receive();
  // The first packet in three writes with the event loop turning between them.
  peer_->write(bytes.left(10));
  test::spinUntil([] { return false; }, 20);
  peer_->write(bytes.mid(10, 2000));
  test::spinUntil([] { return false; }, 20);
  peer_->write(bytes.mid(2010));  // the rest of the first and all of the second
  EXPECT_EQ(test::await(std::move(receiving)), a);
  EXPECT_EQ(test::await(transport_->receive()), b);
}

TEST_F(AdbTransportTest, SkipsClosesOfClosedStreamsOnly) {
  transport_->markStreamClosed(1, 7);
  const QByteArray stale = encodeAdbPacket({adb_command::CLSE, 7, 1, {}});
  const AdbPacket withPayload{adb_command::CLSE, 7, 1, QByteArray("x")};
  const AdbPacket unknownStream{adb_command::CLSE, 8, 2, {}};
  const AdbPacket otherRemote{adb_command::CLSE, 9, 1, {}};
  peer_->write(stale + stale + encodeAdbPacket(withPayload) + encodeAdbPacket(unknownStream) + stale +
               encodeAdbPacket(otherRemote));
  EXPECT_EQ(test::await(transport_->receive()), withPayload);
  EXPECT_EQ(test::await(transport_->receive()), unknownStream);
  EXPECT_EQ(test::await(transport_->receive()), otherRemote);
}

TEST_F(AdbTransportTest, SixtyFiveStaleClosesInOneCallFail) {
  transport_->markStreamClosed(1, 7);
  const QByteArray stale = encodeAdbPacket({adb_command::CLSE, 7, 1, {}});
  const AdbPacket okay{adb_command::OKAY, 3, 4, {}};
  peer_->write(stale.repeated(64) + encodeAdbPacket(okay) + stale.repeated(65));
  EXPECT_EQ(test::await(transport_->receive()), okay);  // 64 are dropped
  const auto error = test::awaitAdbError(transport_->receive());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message(), "Too many stale ADB stream close packets");
}

TEST_F(AdbTransportTest, RemembersTheLastSixtyFourClosedStreams) {
  for (quint32 id = 1; id <= 65; ++id) transport_->markStreamClosed(id, 100 + id);
  const AdbPacket firstClose{adb_command::CLSE, 101, 1, {}};
  peer_->write(encodeAdbPacket({adb_command::CLSE, 102, 2, {}}) + encodeAdbPacket(firstClose));
  EXPECT_EQ(test::await(transport_->receive()), firstClose);
}

TEST_F(AdbTransportTest, OversizedSendWritesNothing) {
  const auto error = test::awaitAdbError(transport_->send({adb_command::WRTE, 1, 2, QByteArray(4097, 'x')}));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), "protocol");
  test::await(transport_->send({adb_command::OKAY, 1, 2, {}}));
  EXPECT_EQ(peer_->received(24), encodeAdbPacket({adb_command::OKAY, 1, 2, {}}));
}

TEST_F(AdbTransportTest, AnIdlePeerCannotFillTheClientsMemory) {
  // Nothing reads between operations: once the socket's bounded buffer is
  // full, what the peer sends waits on the peer's side.
  const AdbPacket packet{adb_command::WRTE, 1, 2, QByteArray(4096, 'x')};
  const QByteArray bytes = encodeAdbPacket(packet);
  const int count = (64 << 20) / int(bytes.size());
  QTcpSocket* peer = peer_->connection();
  peer->write(bytes.repeated(count));
  // Until the bytes stop moving: three quiet turns in a row.
  qint64 left = -1;
  for (int quiet = 0, turns = 0; quiet < 3 && turns < 100; ++turns) {
    test::spinUntil([] { return false; }, 200);
    quiet = peer->bytesToWrite() == left ? quiet + 1 : 0;
    left = peer->bytesToWrite();
  }
  EXPECT_GT(left, qint64(count) * bytes.size() / 2);
  // Reading goes on where it stopped, past what the buffer held.
  for (int i = 0; i < 300; ++i) ASSERT_EQ(test::await(transport_->receive()), packet) << i;
}

TEST_F(AdbTransportTest, EndedStreamAndClosedTransport) {
  peer_->write(encodeAdbPacket({adb_command::WRTE, 1, 2, QByteArray("abcdef")}).left(27));
  peer_->closeConnection();
  auto ended = test::awaitAdbError(transport_->receive());
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->toString(), "AdbException(connectionClosed): The television closed the connection");

  transport_->close();
  transport_->close();
  EXPECT_EQ(test::awaitAdbError(transport_->receive())->toString(), "AdbException(closed): ADB connection closed");
  EXPECT_EQ(test::awaitAdbError(transport_->send({adb_command::OKAY, 1, 2, {}}))->code(), "closed");
}

TEST_F(AdbTransportTest, GuardedWaitsOnAManualClock) {
  ManualClock clock;
  Clock::setShared(&clock);

  // Cancelled while waiting: "cancelled", and the socket is gone.
  AdbCancellationToken token;
  AdbOperation operation(transport_, token, 15s, std::nullopt);
  auto waiting = operation.receive();
  token.cancel();
  EXPECT_EQ(test::awaitAdbError(std::move(waiting))->toString(), "AdbException(cancelled): Operation cancelled");
  EXPECT_TRUE(transport_->isClosed());
  EXPECT_TRUE(test::spinUntil([&] { return peer_->connection() == nullptr || peer_->connection()->state() != QAbstractSocket::ConnectedState; }));

  // A token cancelled before the wait fails it at once; no timer starts.
  AdbCancellationToken already;
  already.cancel();
  auto guarded = adbGuard<int>(adbTransportTestSleep(1000000), 10s, already, nullptr);
  EXPECT_EQ(clock.activeTimerCount(), 1);  // the sleeper's own timer only
  EXPECT_EQ(test::awaitAdbError(std::move(guarded))->code(), "cancelled");
}

TEST_F(AdbTransportTest, StepLimitAndOverallBudget) {
  ManualClock clock;
  Clock::setShared(&clock);
  AdbOperation operation(transport_, std::nullopt, 1000ms, 1500ms);
  auto first = operation.receive();
  clock.advance(999);
  peer_->write(encodeAdbPacket({adb_command::OKAY, 1, 2, {}}));
  EXPECT_EQ(test::await(std::move(first)).command, adb_command::OKAY);

  // 501 ms of the budget are left: the step limit shrinks to that.
  auto second = operation.receive();
  clock.advance(501);
  EXPECT_EQ(test::awaitAdbError(std::move(second))->toString(),
            "AdbException(timeout): The television did not respond in time");
  EXPECT_TRUE(transport_->isClosed());

  // With the budget used up, a future that has already completed still wins;
  // any other wait times out without the clock moving again.
  auto ready = []() -> QCoro::Task<int> { co_return 7; };
  EXPECT_EQ(test::await(operation.wait<int>(ready())), 7);
  auto late = operation.wait<int>(adbTransportTestSleep(10));
  EXPECT_EQ(test::awaitAdbError(std::move(late))->code(), "timeout");
}

}  // namespace
}  // namespace lk
