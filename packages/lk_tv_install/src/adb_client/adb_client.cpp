#include "packages/lk_tv_install/src/adb_client/adb_client.h"

#include "packages/lk_tv_install/src/adb_client/adb_socket_attempt.h"

namespace lk {

namespace {

constexpr int kAdbMaxTokens = 8;

AdbException adbAuthFailure(const QString& message) { return AdbException(QStringLiteral("authentication"), message); }

// Keeps `owner` alive while `task` runs, also when a lost race leaves it behind.
template <typename T>
QCoro::Task<T> adbHolding(std::shared_ptr<void> owner, QCoro::Task<T> task) {
  T value = co_await task;
  owner.reset();
  co_return value;
}

void checkAdbPublicKeyText(const QString& key) {
  bool plain = !key.isEmpty();
  for (const QChar c : key)
    if (c.unicode() > 127 || c == QChar(0) || c == QLatin1Char('\n') || c == QLatin1Char('\r')) plain = false;
  if (!plain) throw adbAuthFailure(QStringLiteral("Invalid ADB public key"));
  const auto decoded = QByteArray::fromBase64Encoding(key.section(QLatin1Char(' '), 0, 0).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.size() != 524)
    throw adbAuthFailure(QStringLiteral("ADB public key must use the Android public-key structure"));
}

void checkAdbEndpoint(const AdbEndpoint& endpoint, const std::optional<AdbCancellationToken>& token) {
  if (endpoint.host.isEmpty() || endpoint.port < 1 || endpoint.port > 65535)
    throw AdbInvalidArgument(QStringLiteral("Invalid ADB endpoint"));
  if (token && token->isCancelled()) throw adb_errors::cancelled();
}

// The TCP connection within `limit`, wrapped for packets.
QCoro::Task<std::shared_ptr<AdbTransport>> adbOpenTransport(std::shared_ptr<AdbSocketAttempt> attempt,
                                                            std::chrono::milliseconds limit,
                                                            std::optional<AdbCancellationToken> token) {
  std::function<void()> abortAttempt = [attempt] { attempt->cancel(); };
  QCoro::Task<void> connecting = attempt->connected();
  co_await adbGuard<void>(std::move(connecting), limit, token, abortAttempt);
  QTcpSocket* socket = attempt->takeSocket();
  if (!socket) throw adb_errors::cancelled();
  socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  auto transport = std::make_shared<AdbTransport>(socket);
  // Until the device answers: checksums go out (an old device checks them), and
  // a device that already speaks the current version may leave its own out.
  transport->setRules(AdbWireRules{kAdbLargestPayload, true, true});
  co_return transport;
}

// The current version and the payload current devices accept; the device's
// answer bounds both.
AdbPacket adbHello() {
  return AdbPacket{adb_command::CNXN, kAdbVersionSkipChecksum, quint32(kAdbLargestPayload), QByteArray("host::\0", 7)};
}

// The device's connection packet: the smaller version and payload are agreed.
int adbAgree(const AdbPacket& packet, AdbTransport& transport) {
  if (packet.arg0 < kAdbVersionMin || packet.arg1 < 256)
    throw adb_errors::protocol(QStringLiteral("Unsupported ADB protocol or packet size"));
  const int maxPayload = int(std::min<quint32>(packet.arg1, kAdbLargestPayload));
  transport.setRules(AdbWireRules::agreed(std::min(packet.arg0, kAdbVersionSkipChecksum), maxPayload));
  return maxPayload;
}

bool isAdbChallenge(const AdbPacket& packet) {
  return packet.command == adb_command::AUTH && packet.arg0 == 1 && packet.payload.size() == 20;
}

}  // namespace

QCoro::Task<std::shared_ptr<AdbSession>> AdbClient::connect(AdbEndpoint endpoint, std::optional<AdbCancellationToken> token,
                                                            std::shared_ptr<NativeAdbIdentity> identity,
                                                            AdbConnectOptions options, PhaseCallback onPhase) const {
  checkAdbEndpoint(endpoint, token);
  const auto report = [&](AdbConnectionPhase phase) {
    if (onPhase) onPhase(phase);
  };
  report(AdbConnectionPhase::connecting);

  const std::shared_ptr<AdbSocketAttempt> attempt = AdbSocketAttempt::start(endpoint, options.sourceAddress);
  std::shared_ptr<AdbTransport> transport;
  std::exception_ptr failure;
  try {
    transport = co_await adbOpenTransport(attempt, options.connectTimeout, token);
    auto operation = std::make_unique<AdbOperation>(transport, token, options.operationTimeout, options.operationTimeout);
    report(AdbConnectionPhase::authenticating);

    AdbPacket hello = adbHello();
    co_await operation->send(std::move(hello));
    int tokens = 0;
    bool publicKeySent = false;
    for (;;) {
      if (token && token->isCancelled()) throw adb_errors::cancelled();
      const AdbPacket packet = co_await operation->receive();
      if (packet.command == adb_command::CNXN) {
        const int maxPayload = adbAgree(packet, *transport);
        auto session = std::make_shared<AdbSession>(endpoint, transport, options, maxPayload);
        report(AdbConnectionPhase::connected);
        co_return session;
      }
      if (!isAdbChallenge(packet) || tokens >= kAdbMaxTokens)
        throw adbAuthFailure(QStringLiteral("Invalid ADB authentication challenge"));
      ++tokens;
      if (tokens == 1 || publicKeySent) {
        QCoro::Task<QByteArray> signing = adbHolding<QByteArray>(identity, identity->signTokenSha1Digest(QByteArray(packet.payload)));
        const QByteArray signature = co_await operation->wait<QByteArray>(std::move(signing));
        if (signature.size() != 256) throw adbAuthFailure(QStringLiteral("ADB requires a 256-byte RSA-2048 signature"));
        if (token && token->isCancelled()) continue;
        AdbPacket answer{adb_command::AUTH, 2, 0, signature};
        co_await operation->send(std::move(answer));
        continue;
      }
      // A second token: the television did not accept the signature.
      if (!options.allowPublicKeyPrompt)
        throw AdbException(QStringLiteral("authorization_required"),
                           QStringLiteral("Device authorization is required before its type can be checked"));
      QCoro::Task<QString> reading = adbHolding<QString>(identity, identity->getAdbPublicKey());
      const QString publicKey = co_await operation->wait<QString>(std::move(reading));
      checkAdbPublicKeyText(publicKey);
      if (token && token->isCancelled()) continue;
      AdbPacket offer{adb_command::AUTH, 3, 0, publicKey.toLatin1() + QByteArray(1, '\0')};
      co_await operation->send(std::move(offer));
      publicKeySent = true;
      // The television now asks its user; the answer may take this long.
      operation = std::make_unique<AdbOperation>(transport, token, options.authorizationTimeout, options.authorizationTimeout);
      report(AdbConnectionPhase::awaitingAuthorization);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  attempt->cancel();
  if (transport) transport->close();
  adb_errors::rethrowMapped(failure, QStringLiteral("connection"), QStringLiteral("Could not connect to ADB"));
}

QCoro::Task<AdbGreeting> AdbClient::greet(AdbEndpoint endpoint, std::optional<AdbCancellationToken> token,
                                          AdbConnectOptions options) const {
  checkAdbEndpoint(endpoint, token);
  const std::shared_ptr<AdbSocketAttempt> attempt = AdbSocketAttempt::start(endpoint, options.sourceAddress);
  std::shared_ptr<AdbTransport> transport;
  std::exception_ptr failure;
  AdbGreeting greeting = AdbGreeting::connected;
  try {
    transport = co_await adbOpenTransport(attempt, options.connectTimeout, token);
    AdbOperation operation(transport, token, options.operationTimeout, options.operationTimeout);
    AdbPacket hello = adbHello();
    co_await operation.send(std::move(hello));
    const AdbPacket packet = co_await operation.receive();
    if (packet.command == adb_command::CNXN)
      adbAgree(packet, *transport);
    else if (isAdbChallenge(packet))
      greeting = AdbGreeting::challenged;
    else
      throw adbAuthFailure(QStringLiteral("Invalid ADB authentication challenge"));
  } catch (...) {
    failure = std::current_exception();
  }
  attempt->cancel();
  if (transport) transport->close();
  if (failure)
    adb_errors::rethrowMapped(failure, QStringLiteral("connection"), QStringLiteral("Could not connect to ADB"));
  co_return greeting;
}

}  // namespace lk
