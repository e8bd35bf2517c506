#include "tests/support/fake_adb_device.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <deque>

namespace lk::test {

namespace {

using FakeBn = std::unique_ptr<BIGNUM, decltype(&BN_free)>;

quint32 fakeLittleWord(const QByteArray& bytes, int offset) {
  quint32 value = 0;
  for (int i = 0; i < 4; ++i) value |= quint32(quint8(bytes[offset + i])) << (8 * i);
  return value;
}

QByteArray fakeSyncRecord(const char id[4], const QByteArray& data) {
  QByteArray out(id, 4);
  const quint32 length = quint32(data.size());
  for (int i = 0; i < 4; ++i) out.append(char((length >> (8 * i)) & 0xFF));
  return out + data;
}

// Undoes the client's single-quote quoting: 'a'\''b' -> a'b.
QString fakeShellUnquote(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\'')) {
      const qsizetype end = text.indexOf(QLatin1Char('\''), i + 1);
      if (end < 0) return out + text.mid(i + 1);
      out += text.mid(i + 1, end - i - 1);
      i = end;
    } else if (c == QLatin1Char('\\') && i + 1 < text.size()) {
      out += text[++i];
    } else {
      out += c;
    }
  }
  return out;
}

// The words of a command line as the shell splits them (single quotes, backslashes).
QStringList fakeShellWords(const QString& line) {
  QStringList words;
  QString word;
  bool inWord = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (c == QLatin1Char(' ')) {
      if (inWord) words << word;
      word.clear();
      inWord = false;
    } else if (c == QLatin1Char('\'')) {
      const qsizetype end = line.indexOf(QLatin1Char('\''), i + 1);
      word += line.mid(i + 1, end < 0 ? -1 : end - i - 1);
      i = end < 0 ? line.size() : end;
      inWord = true;
    } else if (c == QLatin1Char('\\') && i + 1 < line.size()) {
      word += line[++i];
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words << word;
  return words;
}

QByteArray fakeLittleWords(std::initializer_list<quint32> values) {
  QByteArray out;
  for (const quint32 value : values)
    for (int i = 0; i < 4; ++i) out.append(char((value >> (8 * i)) & 0xFF));
  return out;
}

bool fakeIsInstall(const QStringList& words) {
  return words.size() >= 3 && words[0] == QLatin1String("pm") && words[1] == QLatin1String("install");
}

std::shared_ptr<EVP_MD_CTX> fakeSha256() {
  std::shared_ptr<EVP_MD_CTX> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr);
  return context;
}

}  // namespace

FakeAdbDeviceProfile FakeAdbDeviceProfile::television() { return {}; }

FakeAdbDeviceProfile FakeAdbDeviceProfile::phone() {
  FakeAdbDeviceProfile profile;
  profile.model = QStringLiteral("Pocket 7");
  profile.characteristics = QStringLiteral("nosdcard,phone");
  profile.features = {QStringLiteral("android.hardware.telephony.gsm"), QStringLiteral("android.hardware.wifi")};
  return profile;
}

FakeAdbDeviceProfile FakeAdbDeviceProfile::unknown() {
  FakeAdbDeviceProfile profile;
  profile.model = QStringLiteral("Box");
  profile.characteristics = QStringLiteral("default");
  profile.features = {QStringLiteral("android.hardware.wifi")};
  return profile;
}

struct FakeAdbDevice::Stream {
  quint32 deviceId = 0;
  quint32 clientId = 0;
  bool sync = false;
  std::deque<QByteArray> output;  // payloads still to send, one WRTE each
  bool awaitingOkay = false;
  bool closeAfterOutput = false;
  bool closeSent = false;
  bool ackPending = false;
  // file service
  QByteArray syncBuffer;
  qsizetype syncPosition = 0;  // records before it are handled
  QString path;
  QByteArray data;
  std::shared_ptr<EVP_MD_CTX> digest = fakeSha256();
  qint64 received = 0;
  bool failed = false;
};

struct FakeAdbDevice::Connection {
  QPointer<QTcpSocket> socket;
  AdbPacketDecoder decoder;
  AdbWireRules rules;  // agreed when the client's connection packet arrives
  bool authorized = false;
  QByteArray token;
  std::map<quint32, Stream> streams;  // by device id
  std::deque<QByteArray> outgoing;    // pieces not yet written
  bool pumping = false;
};

FakeAdbDevice::FakeAdbDevice(FakeAdbDeviceOptions options) : options_(std::move(options)) {
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
}

FakeAdbDevice::~FakeAdbDevice() {
  *alive_ = false;
  for (auto& connection : connections_)
    if (connection->socket) connection->socket->abort();
}

bool FakeAdbDevice::listen(const QString& address, quint16 port) { return server_.listen(QHostAddress(address), port); }

AdbEndpoint FakeAdbDevice::endpoint() const { return AdbEndpoint{server_.serverAddress().toString(), server_.serverPort()}; }

void FakeAdbDevice::trustKey(const QByteArray& modulus, quint32 exponent) { trusted_.emplace_back(modulus, exponent); }

QList<AdbPacket> FakeAdbDevice::clientPackets(quint32 command) const {
  QList<AdbPacket> out;
  for (const FakeAdbLogEntry& entry : log_)
    if (entry.fromClient && entry.packet.command == command) out << entry.packet;
  return out;
}

std::optional<QByteArray> FakeAdbDevice::file(const QString& path) const {
  if (!files_.contains(path)) return std::nullopt;
  return files_.value(path);
}

std::optional<QByteArray> FakeAdbDevice::fileSha256(const QString& path) const {
  if (!fileDigests_.contains(path)) return std::nullopt;
  return fileDigests_.value(path);
}

std::optional<QByteArray> FakeAdbDevice::installedPackage(const QString& package) const {
  if (!installedPackages_.contains(package)) return std::nullopt;
  return installedPackages_.value(package);
}

bool FakeAdbDevice::hasOpenStreams() const {
  for (const auto& connection : connections_)
    if (connection->socket && !connection->streams.empty()) return true;
  return false;
}

void FakeAdbDevice::accept() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    ++connectionsAccepted_;
    auto connection = std::make_unique<Connection>();
    connection->socket = socket;
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    Connection* raw = connection.get();
    connections_.push_back(std::move(connection));
    QObject::connect(socket, &QIODevice::readyRead, socket, [this, raw] { onBytes(*raw); });
  }
}

void FakeAdbDevice::onBytes(Connection& connection) {
  if (!connection.socket) return;
  connection.decoder.append(connection.socket->readAll());
  try {
    while (std::optional<AdbPacket> packet = connection.decoder.next()) {
      if (options_.keepLog) log_.append({true, *packet});
      handle(connection, *packet);
      if (!connection.socket) return;
    }
  } catch (const std::exception&) {
    connection.socket->abort();  // a broken client: hang up like a device would
  }
}

void FakeAdbDevice::send(Connection& connection, const AdbPacket& packet) {
  if (options_.keepLog) log_.append({false, packet});
  const QByteArray bytes = encodeAdbPacket(packet, connection.rules);
  switch (options_.writes) {
    case FakeAdbWrites::whole:
      connection.outgoing.push_back(bytes);
      break;
    case FakeAdbWrites::split: {
      // Cut each packet at two random places, header included.
      qsizetype a = QRandomGenerator::global()->bounded(bytes.size());
      qsizetype b = QRandomGenerator::global()->bounded(bytes.size());
      if (a > b) std::swap(a, b);
      for (const QByteArray& piece : {bytes.left(a), bytes.mid(a, b - a), bytes.mid(b)})
        if (!piece.isEmpty()) connection.outgoing.push_back(piece);
      break;
    }
    case FakeAdbWrites::merged:
      if (connection.outgoing.empty()) connection.outgoing.push_back({});
      connection.outgoing.back() += bytes;
      break;
  }
  if (connection.pumping) return;
  connection.pumping = true;
  // Writes leave from the event loop: several packets sent in one turn merge
  // when asked to, and split pieces go out one turn at a time.
  QTimer::singleShot(options_.writes == FakeAdbWrites::split ? 1 : 0, &server_, [this, &connection, alive = alive_] {
    if (*alive) pump(connection);
  });
}

void FakeAdbDevice::pump(Connection& connection) {
  if (!connection.socket || connection.outgoing.empty()) {
    connection.pumping = false;
    return;
  }
  if (options_.writes == FakeAdbWrites::split) {
    connection.socket->write(connection.outgoing.front());
    connection.outgoing.pop_front();
    connection.socket->flush();
    if (connection.outgoing.empty()) {
      connection.pumping = false;
      return;
    }
    QTimer::singleShot(1, &server_, [this, &connection, alive = alive_] {
      if (*alive) pump(connection);
    });
    return;
  }
  while (!connection.outgoing.empty()) {
    connection.socket->write(connection.outgoing.front());
    connection.outgoing.pop_front();
  }
  connection.socket->flush();
  connection.pumping = false;
}

void FakeAdbDevice::sendHello(Connection& connection) {
  connection.authorized = true;
  send(connection, {adb_command::CNXN, options_.version, options_.maxPayload,
                    QByteArray("device::ro.product.model=") + options_.profile.model.toUtf8() + ";\0"});
}

void FakeAdbDevice::sendToken(Connection& connection) {
  connection.token = QByteArray(20, '\0');
  for (char& byte : connection.token) byte = char(QRandomGenerator::global()->bounded(256));
  send(connection, {adb_command::AUTH, 1, 0, connection.token});
}

void FakeAdbDevice::handle(Connection& connection, const AdbPacket& packet) {
  switch (packet.command) {
    case adb_command::CNXN: {
      // Like a device: the smaller version and payload of the two sides frame
      // everything after this packet.
      const quint32 version = std::min(packet.arg0, options_.version);
      const int maxPayload = int(std::min({packet.arg1, options_.maxPayload, quint32(kAdbLargestPayload)}));
      connection.rules = AdbWireRules::agreed(version, maxPayload);
      connection.decoder.setRules(connection.rules);
      if (options_.stls)
        send(connection, {adb_command::STLS, 0x01000000, 0, {}});
      else if (!options_.requireAuth || connection.authorized)
        sendHello(connection);
      else
        sendToken(connection);
      return;
    }
    case adb_command::AUTH:
      if (packet.arg0 == 2) {
        bool accepted = false;
        if (!options_.keepSendingTokens)
          for (const auto& [modulus, exponent] : trusted_)
            accepted = accepted || verifyTokenSignature(modulus, exponent, connection.token, packet.payload);
        if (accepted) {
          ++signaturesAccepted_;
          sendHello(connection);
        } else {
          ++signaturesRejected_;
          sendToken(connection);
        }
      } else if (packet.arg0 == 3) {
        QByteArray text = packet.payload;
        if (text.endsWith('\0')) text.chop(1);
        const auto decoded = QByteArray::fromBase64Encoding(text.split(' ').value(0), QByteArray::AbortOnBase64DecodingErrors);
        QByteArray modulus;
        quint32 exponent = 0;
        if (!decoded || !checkPublicKeyStructure(decoded.decoded, &modulus, &exponent)) {
          ++invalidPublicKeys_;
          return;
        }
        ++prompts_;
        if (options_.keepSendingTokens) {
          sendToken(connection);
          return;
        }
        if (!options_.userAcceptsAfterMs) return;  // the user never answers
        QTimer::singleShot(*options_.userAcceptsAfterMs, &server_,
                           [this, &connection, modulus, exponent, socket = connection.socket, alive = alive_] {
                             if (!*alive || !socket) return;
                             trustKey(modulus, exponent);
                             sendHello(connection);
                           });
      }
      return;
    case adb_command::OPEN:
      openStream(connection, packet);
      return;
    case adb_command::OKAY: {
      auto it = connection.streams.find(packet.arg1);
      if (it == connection.streams.end()) return;
      it->second.awaitingOkay = false;
      sendNextOutput(connection, it->second);
      return;
    }
    case adb_command::WRTE: {
      auto it = connection.streams.find(packet.arg1);
      if (it == connection.streams.end()) return;
      Stream& stream = it->second;
      if (packet.payload.size() > connection.rules.maxPayload || stream.ackPending) ++flowViolations_;
      stream.ackPending = true;
      const quint32 deviceId = stream.deviceId;
      // Acknowledged and taken in a turn later, so a client that does not wait
      // for the acknowledgement is caught; any answer follows the acknowledgement.
      QTimer::singleShot(0, &server_, [this, &connection, deviceId, payload = packet.payload, socket = connection.socket,
                                       alive = alive_] {
        if (!*alive || !socket) return;
        auto found = connection.streams.find(deviceId);
        if (found == connection.streams.end()) return;
        if (found->second.sync && options_.syncStallAfterBytes && found->second.received >= *options_.syncStallAfterBytes)
          return;
        found->second.ackPending = false;
        send(connection, {adb_command::OKAY, deviceId, found->second.clientId, {}});
        if (found->second.sync) syncData(connection, found->second, payload);
      });
      return;
    }
    case adb_command::CLSE: {
      auto it = connection.streams.find(packet.arg1);
      if (it == connection.streams.end()) return;
      if (!it->second.closeSent) {
        send(connection, {adb_command::CLSE, it->second.deviceId, it->second.clientId, {}});
        if (options_.staleCloses) send(connection, {adb_command::CLSE, it->second.deviceId, it->second.clientId, {}});
      }
      connection.streams.erase(it);
      return;
    }
    default:
      return;
  }
}

void FakeAdbDevice::openStream(Connection& connection, const AdbPacket& packet) {
  QString service = QString::fromUtf8(packet.payload);
  if (service.endsWith(QChar(0))) service.chop(1);
  for (const QString& refused : options_.refusedServices)
    if (service.startsWith(refused)) {
      send(connection, {adb_command::CLSE, 0, packet.arg0, {}});
      return;
    }
  Stream stream;
  stream.deviceId = nextDeviceId_++;
  stream.clientId = packet.arg0;
  if (service == QLatin1String("sync:")) {
    stream.sync = true;
    connection.streams.emplace(stream.deviceId, stream);
    send(connection, {adb_command::OKAY, stream.deviceId, stream.clientId, {}});
    return;
  }
  if (!service.startsWith(QLatin1String("shell:"))) {
    send(connection, {adb_command::CLSE, 0, packet.arg0, {}});
    return;
  }
  static const QRegularExpression wrapped(
      QStringLiteral("^\\((.*)\\); __lk_adb_rc=\\$\\?; printf '\\\\n(__LK_ADB_[0-9a-f]{32}):%s__\\\\n' \"\\$__lk_adb_rc\"\\z"),
      QRegularExpression::DotMatchesEverythingOption);
  const QString line = service.mid(6);
  const QRegularExpressionMatch match = wrapped.match(line);
  const QString command = match.hasMatch() ? match.captured(1) : line;
  shellCommands_ << command;
  if (options_.profile.silentCommands.contains(command)) {
    connection.streams.emplace(stream.deviceId, stream);
    send(connection, {adb_command::OKAY, stream.deviceId, stream.clientId, {}});
    return;
  }
  const FakeAdbShellReply reply = runShell(command);
  QByteArray output = reply.output;
  if (match.hasMatch() && !options_.profile.noStatusLine)
    output += "\n" + match.captured(2).toUtf8() + ":" + QByteArray::number(reply.exitCode) + "__\n";
  if (options_.profile.crlf) output.replace("\n", "\r\n");
  auto [it, inserted] = connection.streams.emplace(stream.deviceId, stream);
  send(connection, {adb_command::OKAY, it->second.deviceId, it->second.clientId, {}});
  it->second.closeAfterOutput = true;
  if (options_.profile.installReplyDelayMs > 0 && fakeIsInstall(fakeShellWords(command))) {
    // The package manager takes its time: the answer comes later, on the same stream.
    const std::weak_ptr<bool> alive = alive_;
    const Connection* target = &connection;
    const quint32 deviceId = it->second.deviceId;
    QTimer::singleShot(options_.profile.installReplyDelayMs, [this, alive, target, deviceId, output] {
      if (alive.expired()) return;
      for (const auto& candidate : connections_) {
        if (candidate.get() != target) continue;
        const auto stream = candidate->streams.find(deviceId);
        if (stream != candidate->streams.end()) queueOutput(*candidate, stream->second, output);
      }
    });
    return;
  }
  queueOutput(connection, it->second, output);
}

void FakeAdbDevice::queueOutput(Connection& connection, Stream& stream, const QByteArray& bytes) {
  const qsizetype piece = connection.rules.maxPayload;
  for (qsizetype offset = 0; offset < bytes.size(); offset += piece) stream.output.push_back(bytes.mid(offset, piece));
  if (!stream.awaitingOkay) sendNextOutput(connection, stream);
}

void FakeAdbDevice::sendNextOutput(Connection& connection, Stream& stream) {
  if (!stream.output.empty()) {
    stream.awaitingOkay = true;
    send(connection, {adb_command::WRTE, stream.deviceId, stream.clientId, stream.output.front()});
    stream.output.pop_front();
    return;
  }
  if (stream.closeAfterOutput && !stream.closeSent) closeStream(connection, stream);
}

void FakeAdbDevice::closeStream(Connection& connection, Stream& stream) {
  stream.closeSent = true;
  send(connection, {adb_command::CLSE, stream.deviceId, stream.clientId, {}});
  if (options_.staleCloses) send(connection, {adb_command::CLSE, stream.deviceId, stream.clientId, {}});
}

void FakeAdbDevice::syncData(Connection& connection, Stream& stream, const QByteArray& bytes) {
  stream.syncBuffer += bytes;
  for (;;) {
    const qsizetype available = stream.syncBuffer.size() - stream.syncPosition;
    if (available < 8) break;
    const char* record = stream.syncBuffer.constData() + stream.syncPosition;
    const QByteArray id(record, 4);
    const quint32 value = fakeLittleWord(stream.syncBuffer, int(stream.syncPosition + 4));
    const bool carriesData = id == "SEND" || id == "DATA" || id == "STAT";
    if (carriesData && available < 8 + qsizetype(value)) break;
    const char* data = record + 8;
    const qsizetype length = carriesData ? qsizetype(value) : 0;
    stream.syncPosition += 8 + length;
    if (id == "STAT") {
      // Mode, size and time of a path; all zero when there is none. What a
      // client asks before it sends a file there.
      const QString path = QString::fromUtf8(data, length);
      const bool folder = path == QLatin1String("/data/local/tmp") || path == QLatin1String("/data/local/tmp/");
      const bool known = files_.contains(path);
      const quint32 mode = folder ? 040771 : known ? 0100644 : 0;
      const quint32 size = known ? quint32(files_.value(path).size()) : 0;
      queueOutput(connection, stream, "STAT" + fakeLittleWords({mode, size, known || folder ? 1700000000u : 0u}));
    } else if (id == "SEND") {
      const QByteArray target(data, length);
      stream.path = QString::fromUtf8(target.left(target.lastIndexOf(',')));
      stream.data.clear();
      stream.digest = fakeSha256();
    } else if (id == "DATA") {
      if (stream.failed) continue;
      stream.received += length;
      EVP_DigestUpdate(stream.digest.get(), data, size_t(length));
      if (options_.keepFileContents) stream.data.append(data, length);
      if (options_.syncFailAfterBytes && stream.received > *options_.syncFailAfterBytes) {
        stream.failed = true;
        queueOutput(connection, stream, fakeSyncRecord("FAIL", "No space left on device"));
      }
    } else if (id == "DONE") {
      if (stream.failed) continue;
      if (options_.syncFailAtDone) {
        queueOutput(connection, stream, fakeSyncRecord("FAIL", "couldn't rename file: Read-only file system"));
      } else {
        QByteArray digest(32, '\0');
        EVP_DigestFinal_ex(stream.digest.get(), reinterpret_cast<unsigned char*>(digest.data()), nullptr);
        files_.insert(stream.path, stream.data);
        fileDigests_.insert(stream.path, digest);
        if (options_.fileReceived) options_.fileReceived(stream.path, digest);
        queueOutput(connection, stream, QByteArray("OKAY\0\0\0\0", 8));
      }
    } else if (id == "QUIT") {
      quitReceived_ = true;
      stream.closeAfterOutput = true;
      if (!stream.awaitingOkay && stream.output.empty()) closeStream(connection, stream);
    } else {
      stream.failed = true;
      break;
    }
  }
  // Drop what was handled once it is most of the buffer, so a large push stays cheap.
  if (stream.syncPosition > 0 && stream.syncPosition * 2 >= stream.syncBuffer.size()) {
    stream.syncBuffer.remove(0, stream.syncPosition);
    stream.syncPosition = 0;
  }
}

FakeAdbShellReply FakeAdbDevice::runShell(const QString& command) {
  const FakeAdbDeviceProfile& profile = options_.profile;
  if (profile.customShell)
    if (std::optional<FakeAdbShellReply> reply = profile.customShell(command)) return *reply;
  if (command.startsWith(QLatin1String("getprop ro.product.manufacturer;"))) {
    QStringList lines{profile.manufacturer, profile.model, profile.release, profile.sdk, profile.abiList, profile.abi,
                      profile.characteristics};
    for (const QString& feature : profile.features) lines << QStringLiteral("feature:") + feature;
    return {lines.join(QLatin1Char('\n')).toUtf8() + "\n", 0};
  }
  static const QRegularExpression packageQuery(QStringLiteral("^pm path ('[^']*') && dumpsys package ('[^']*')$"));
  if (const QRegularExpressionMatch match = packageQuery.match(command); match.hasMatch()) {
    const QString name = fakeShellUnquote(match.captured(1));
    const auto installed = profile.installedVersions.find(name);
    if (installed == profile.installedVersions.end()) return {{}, 1};
    return {QStringLiteral("package:/data/app/%1-1/base.apk\nPackages:\n  Package [%1] (5d1c2a):\n    versionCode=%2 minSdk=21 "
                           "targetSdk=30\n    versionName=2.5.15\n")
                .arg(name)
                .arg(installed->second)
                .toUtf8(),
            0};
  }
  // "pm install -r '<path>'", or each word quoted: "pm 'install' '-r' '<path>'".
  const QStringList words = fakeShellWords(command);
  if (fakeIsInstall(words)) {
    const QString path = words.last();
    if (!files_.contains(path)) return {"Failure [INSTALL_FAILED_INVALID_URI]\n", 1};
    if (profile.installAs && profile.installExitCode == 0 && profile.installOutput.startsWith("Success")) {
      installedPackages_.insert(profile.installAs->first, files_.value(path));
      options_.profile.installedVersions[profile.installAs->first] = profile.installAs->second;
    }
    return {profile.installOutput, profile.installExitCode};
  }
  if (words.size() == 3 && words[0] == QLatin1String("rm") && words[1] == QLatin1String("-f")) {
    files_.remove(words[2]);
    fileDigests_.remove(words[2]);
    return {{}, 0};
  }
  return {"/system/bin/sh: " + command.section(QLatin1Char(' '), 0, 0).toUtf8() + ": inaccessible or not found\n", 127};
}

bool FakeAdbDevice::checkPublicKeyStructure(const QByteArray& structure, QByteArray* modulus, quint32* exponent) {
  if (structure.size() != 524 || fakeLittleWord(structure, 0) != 64) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(structure.constData());
  FakeBn n(BN_lebin2bn(bytes + 8, 256, nullptr), &BN_free);
  FakeBn rr(BN_lebin2bn(bytes + 264, 256, nullptr), &BN_free);
  FakeBn expected(BN_new(), &BN_free);
  std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)> ctx(BN_CTX_new(), &BN_CTX_free);
  if (!n || !rr || !expected || !ctx || !BN_is_odd(n.get()) || BN_num_bits(n.get()) != 2048) return false;
  // n0inv * n = -1 modulo 2^32
  const quint32 n0inv = fakeLittleWord(structure, 4);
  const quint32 nLow = fakeLittleWord(structure, 8);
  if (quint32(n0inv * nLow) != 0xFFFFFFFFu) return false;
  BN_set_word(expected.get(), 1);
  BN_lshift(expected.get(), expected.get(), 4096);
  BN_mod(expected.get(), expected.get(), n.get(), ctx.get());
  if (BN_cmp(expected.get(), rr.get()) != 0) return false;
  const quint32 e = fakeLittleWord(structure, 520);
  if (e != 3 && e != 65537) return false;
  if (modulus) {
    modulus->resize(256);
    BN_bn2binpad(n.get(), reinterpret_cast<unsigned char*>(modulus->data()), 256);
  }
  if (exponent) *exponent = e;
  return true;
}

bool FakeAdbDevice::verifyTokenSignature(const QByteArray& modulus, quint32 exponent, const QByteArray& token,
                                         const QByteArray& signature) {
  if (token.size() != 20) return false;
  FakeBn n(BN_bin2bn(reinterpret_cast<const unsigned char*>(modulus.constData()), int(modulus.size()), nullptr), &BN_free);
  FakeBn e(BN_new(), &BN_free);
  BN_set_word(e.get(), exponent);
  std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> build(OSSL_PARAM_BLD_new(), &OSSL_PARAM_BLD_free);
  OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_N, n.get());
  OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_E, e.get());
  std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)> params(OSSL_PARAM_BLD_to_param(build.get()), &OSSL_PARAM_free);
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> fromData(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr),
                                                                        &EVP_PKEY_CTX_free);
  EVP_PKEY* raw = nullptr;
  if (!fromData || EVP_PKEY_fromdata_init(fromData.get()) != 1 ||
      EVP_PKEY_fromdata(fromData.get(), &raw, EVP_PKEY_PUBLIC_KEY, params.get()) != 1)
    return false;
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(raw, &EVP_PKEY_free);
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> verify(EVP_PKEY_CTX_new(key.get(), nullptr), &EVP_PKEY_CTX_free);
  return verify && EVP_PKEY_verify_init(verify.get()) == 1 &&
         EVP_PKEY_CTX_set_rsa_padding(verify.get(), RSA_PKCS1_PADDING) == 1 &&
         EVP_PKEY_CTX_set_signature_md(verify.get(), EVP_sha1()) == 1 &&
         EVP_PKEY_verify(verify.get(), reinterpret_cast<const unsigned char*>(signature.constData()), size_t(signature.size()),
                         reinterpret_cast<const unsigned char*>(token.constData()), 20) == 1;
}

}  // namespace lk::test
