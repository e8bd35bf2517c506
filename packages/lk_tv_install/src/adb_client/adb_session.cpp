#include "packages/lk_tv_install/src/adb_client/adb_session.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <limits>

namespace lk {

using namespace std::chrono_literals;

namespace {

constexpr int kAdbShellTailBytes = 512;
constexpr int kAdbShellMaxOutput = 1048576;
constexpr qsizetype kAdbUnsolicitedBytes = 65536;
constexpr std::size_t kAdbUnsolicitedChunks = 64;
constexpr int kAdbEmptyChunkLimit = 64;
constexpr int kAdbLateWriteLimit = 64;
constexpr qsizetype kAdbSyncPiece = 32768;
constexpr quint32 kAdbSyncFailLimit = 65536;

AdbException adbSessionClosed() { return AdbException(QStringLiteral("closed"), QStringLiteral("ADB session is closed")); }

QByteArray syncRecord(const char id[4], quint32 value, const QByteArray& data = {}) {
  QByteArray out(id, 4);
  for (int i = 0; i < 4; ++i) out.append(char((value >> (8 * i)) & 0xFF));
  out.append(data);
  return out;
}

quint32 syncValue(const QByteArray& header) {
  quint32 value = 0;
  for (int i = 0; i < 4; ++i) value |= quint32(quint8(header[4 + i])) << (8 * i);
  return value;
}

QString exitStatusMarker() {
  quint32 words[4];
  QRandomGenerator::system()->fillRange(words);
  return QStringLiteral("__LK_ADB_") +
         QByteArray(reinterpret_cast<const char*>(words), sizeof(words)).toHex();
}

// Reads exact byte counts from a stream whose chunks may be cut anywhere.
class AdbSyncReader {
 public:
  explicit AdbSyncReader(AdbLogicalStream* stream) : stream_(stream) {}
  QCoro::Task<QByteArray> readExact(qsizetype n) {
    QByteArray out;
    int empty = 0;
    while (out.size() < n) {
      if (position_ >= chunk_.size()) {
        std::optional<QByteArray> next = co_await stream_->read();
        if (!next)
          throw AdbException(QStringLiteral("unexpectedClose"), QStringLiteral("ADB SYNC closed without an installation-file result"));
        if (next->isEmpty()) {
          if (++empty > kAdbEmptyChunkLimit)
            throw adb_errors::protocol(QStringLiteral("ADB SYNC sent too many empty packets"));
          continue;
        }
        chunk_ = std::move(*next);
        position_ = 0;
      }
      const qsizetype take = std::min(n - out.size(), chunk_.size() - position_);
      out.append(chunk_.constData() + position_, take);
      position_ += take;
    }
    co_return out;
  }

 private:
  AdbLogicalStream* stream_;
  QByteArray chunk_;
  qsizetype position_ = 0;
};

}  // namespace

// ---- streams ----

QCoro::Task<AdbPacket> AdbLogicalStream::receiveForStream() {
  AdbPacket packet = co_await operation->receive();
  if (packet.arg0 != remoteId || packet.arg1 != localId)
    throw adb_errors::protocol(QStringLiteral("Mismatched ADB stream ids"));
  co_return packet;
}

QCoro::Task<void> AdbLogicalStream::acknowledge() {
  AdbPacket okay{adb_command::OKAY, localId, remoteId, {}};
  co_await operation->send(std::move(okay));
}

QCoro::Task<void> AdbLogicalStream::answerClose() {
  closed = true;
  operation->transport()->markStreamClosed(localId, remoteId);
  AdbPacket close{adb_command::CLSE, localId, remoteId, {}};
  co_await operation->send(std::move(close));
}

QCoro::Task<std::optional<QByteArray>> AdbLogicalStream::read() {
  if (!pending.empty()) {
    QByteArray chunk = std::move(pending.front());
    pending.pop_front();
    pendingBytes -= chunk.size();
    co_return chunk;
  }
  if (closed) co_return std::nullopt;
  AdbPacket packet = co_await receiveForStream();
  if (packet.command == adb_command::WRTE) {
    co_await acknowledge();
    co_return packet.payload;
  }
  if (packet.command == adb_command::CLSE) {
    co_await answerClose();
    co_return std::nullopt;
  }
  throw adb_errors::protocol(QStringLiteral("Unexpected ADB read response"));
}

namespace {
// The television answered before the file was complete: a FAIL record with
// its reason, or a protocol fault.
QCoro::Task<void> adbRejectEarlySyncReply(AdbLogicalStream* stream) {
  AdbSyncReader reader(stream);
  const QByteArray header = co_await reader.readExact(8);
  const quint32 length = syncValue(header);
  if (header.left(4) == "FAIL" && length <= kAdbSyncFailLimit) {
    const QByteArray text = co_await reader.readExact(length);
    throw AdbException(QStringLiteral("pushFailed"), QString::fromUtf8(text));
  }
  throw adb_errors::protocol(QStringLiteral("Unexpected ADB SYNC response before the file completed"));
}
}  // namespace

QCoro::Task<void> AdbLogicalStream::send(QByteArray piece) {
  if (closed)
    throw AdbException(QStringLiteral("unexpectedClose"), QStringLiteral("ADB stream closed before transfer completed"));
  if (operation->isCancelled()) throw adb_errors::cancelled();
  AdbPacket packet{adb_command::WRTE, localId, remoteId, std::move(piece)};
  co_await operation->send(std::move(packet));
  unacknowledged = true;
}

QCoro::Task<void> AdbLogicalStream::awaitAcknowledgement(bool finalRecord) {
  while (unacknowledged) {
    AdbPacket packet = co_await receiveForStream();
    if (packet.command == adb_command::OKAY && packet.payload.isEmpty()) {
      unacknowledged = false;
      if (!finalRecord && !pending.empty()) co_await adbRejectEarlySyncReply(this);
    } else if (packet.command == adb_command::CLSE) {
      co_await answerClose();
      if (!pending.empty()) co_await adbRejectEarlySyncReply(this);
      throw AdbException(QStringLiteral("unexpectedClose"), QStringLiteral("ADB stream closed before transfer acknowledgement"));
    } else if (packet.command == adb_command::WRTE) {
      pendingBytes += packet.payload.size();
      if (pendingBytes > kAdbUnsolicitedBytes || pending.size() >= kAdbUnsolicitedChunks)
        throw adb_errors::protocol(QStringLiteral("Too much unsolicited ADB stream data"));
      pending.push_back(packet.payload);
      co_await acknowledge();
    } else {
      throw adb_errors::protocol(QStringLiteral("Unexpected ADB transfer response"));
    }
  }
}

QCoro::Task<void> AdbLogicalStream::close() {
  if (closed) co_return;
  AdbPacket close{adb_command::CLSE, localId, remoteId, {}};
  co_await operation->send(std::move(close));
  int late = 0;
  for (;;) {
    AdbPacket packet = co_await receiveForStream();
    if (packet.command == adb_command::CLSE) break;
    if (packet.command == adb_command::WRTE && ++late <= kAdbLateWriteLimit) {
      co_await acknowledge();
      continue;
    }
    throw adb_errors::protocol(QStringLiteral("Unexpected ADB close response"));
  }
  closed = true;
  operation->transport()->markStreamClosed(localId, remoteId);
}

// ---- session ----

AdbSession::AdbSession(AdbEndpoint endpoint, std::shared_ptr<AdbTransport> transport, AdbConnectOptions options,
                       int maxPayload)
    : endpoint_(std::move(endpoint)), transport_(std::move(transport)), options_(std::move(options)), maxPayload_(maxPayload) {}

AdbSession::~AdbSession() { transport_->close(); }

std::unique_ptr<AdbOperation> AdbSession::beginOperation(const std::optional<AdbCancellationToken>& token,
                                                         std::optional<std::chrono::milliseconds> timeout) {
  if (transport_->isClosed()) throw adbSessionClosed();
  if (busy_) throw AdbException(QStringLiteral("busy"), QStringLiteral("Only one ADB operation may run at a time"));
  if (token && token->isCancelled()) throw adb_errors::cancelled();
  busy_ = true;
  return std::make_unique<AdbOperation>(transport_, token, timeout.value_or(15s), timeout);
}

void AdbSession::failOperation(std::exception_ptr failure, const std::optional<AdbCancellationToken>& token) {
  close();
  busy_ = false;
  if (token && token->isCancelled()) throw adb_errors::cancelled();
  adb_errors::rethrowMapped(failure, QStringLiteral("io"), QStringLiteral("ADB operation failed"));
}

template <typename T>
QCoro::Task<T> AdbSession::finishOperation(QCoro::Task<T> body, std::optional<AdbCancellationToken> token) {
  const std::shared_ptr<AdbSession> keepAlive = shared_from_this();
  std::exception_ptr failure;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await body;
      busy_ = false;
      co_return;
    } else {
      T result = co_await body;
      busy_ = false;
      co_return result;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  failOperation(failure, token);
}

QCoro::Task<AdbLogicalStream> AdbSession::openStream(QString service, AdbOperation* operation) {
  const QByteArray payload = service.toUtf8() + QByteArray(1, '\0');
  if (payload.size() > maxPayload_ || service.contains(QChar(0)))
    throw AdbInvalidArgument(QStringLiteral("Invalid or oversized ADB service"));
  const quint32 localId = nextLocalId_++;
  AdbPacket open{adb_command::OPEN, localId, 0, payload};
  co_await operation->send(std::move(open));
  const AdbPacket reply = co_await operation->receive();
  if (reply.arg1 != localId)
    throw adb_errors::protocol(QStringLiteral("Mismatched ADB stream id: expected=%1 command=%2 remote=%3 local=%4")
                                   .arg(localId)
                                   .arg(QString::number(reply.command, 16))
                                   .arg(reply.arg0)
                                   .arg(reply.arg1));
  if (reply.command == adb_command::CLSE) {
    AdbPacket close{adb_command::CLSE, localId, reply.arg0, {}};
    co_await operation->send(std::move(close));
    throw AdbException(QStringLiteral("serviceRejected"), QStringLiteral("The television rejected the ADB service"));
  }
  if (reply.command != adb_command::OKAY || reply.arg0 == 0 || !reply.payload.isEmpty())
    throw adb_errors::protocol(QStringLiteral("Expected an ADB OPEN acknowledgement"));
  AdbLogicalStream stream;
  stream.localId = localId;
  stream.remoteId = reply.arg0;
  stream.maxPayload = maxPayload_;
  stream.operation = operation;
  co_return stream;
}

// ---- shell ----

QCoro::Task<AdbShellResult> AdbSession::shell(QString command, std::optional<AdbCancellationToken> cancellation,
                                              int maxOutputBytes, std::optional<std::chrono::milliseconds> timeout) {
  if (maxOutputBytes < 1 || maxOutputBytes > kAdbShellMaxOutput || command.isEmpty() || command.contains(QChar(0)))
    throw AdbInvalidArgument(QStringLiteral("Invalid shell command or output limit"));
  const std::shared_ptr<AdbSession> keepAlive = shared_from_this();
  std::unique_ptr<AdbOperation> operation = beginOperation(cancellation, timeout.value_or(options_.shellTimeout));
  QCoro::Task<AdbShellResult> body = shellBody(operation.get(), command, maxOutputBytes);
  AdbShellResult result = co_await finishOperation<AdbShellResult>(std::move(body), cancellation);
  co_return result;
}

QCoro::Task<AdbShellResult> AdbSession::shellBody(AdbOperation* operation, QString command, int maxOutputBytes) {
  const QString marker = exitStatusMarker();
  const QString service = QStringLiteral("shell:(") + command + QStringLiteral("); __lk_adb_rc=$?; printf '\\n") + marker +
                          QStringLiteral(":%s__\\n' \"$__lk_adb_rc\"");
  AdbLogicalStream stream = co_await openStream(service, operation);
  qint64 total = 0;
  QByteArray head;
  QByteArray tail;
  for (;;) {
    std::optional<QByteArray> chunk = co_await stream.read();
    if (!chunk) break;
    total += chunk->size();
    if (head.size() < maxOutputBytes) head.append(chunk->left(maxOutputBytes - head.size()));
    tail.append(*chunk);
    if (tail.size() > kAdbShellTailBytes) tail.remove(0, tail.size() - kAdbShellTailBytes);
  }
  // \z: the status line must end the output (PCRE's $ would also match before a last line feed).
  const QRegularExpression status(QStringLiteral("(?:\\r?\\n)") + marker + QStringLiteral(":([0-9]+)__\\r?\\n?\\z"));
  const QRegularExpressionMatch match = status.match(QString::fromUtf8(tail));
  if (!match.hasMatch())
    throw AdbException(QStringLiteral("unexpectedClose"), QStringLiteral("Shell closed without confirming its exit status"));
  QString output = QString::fromUtf8(head);
  const qsizetype cut = output.indexOf(QLatin1Char('\n') + marker + QLatin1Char(':'));
  if (cut >= 0) {
    output.truncate(cut);
    if (output.endsWith(QLatin1Char('\r'))) output.chop(1);
  }
  AdbShellResult result;
  result.output = output;
  result.exitCode = int(std::min<qlonglong>(match.captured(1).toLongLong(), std::numeric_limits<int>::max()));
  result.truncated = total - match.captured(0).toUtf8().size() > maxOutputBytes;
  co_return result;
}

// ---- file push and shell operations ----

QString AdbSession::quote(const QString& text) {
  QString inner = text;
  inner.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
  return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

void AdbSession::validateRemotePath(const QString& path) {
  if (!path.startsWith(QLatin1String("/data/local/tmp/")) || path.contains(QChar(0)) || path.contains(QLatin1Char('\n')) ||
      path.split(QLatin1Char('/')).contains(QStringLiteral("..")))
    throw AdbInvalidArgument(QStringLiteral("APK path must be inside /data/local/tmp"));
}

QCoro::Task<void> AdbSession::pushFile(QString localPath, QString remotePath,
                                       std::function<void(const AdbTransferProgress&)> onProgress,
                                       std::optional<AdbCancellationToken> token) {
  validateRemotePath(remotePath);
  const std::shared_ptr<AdbSession> keepAlive = shared_from_this();
  std::unique_ptr<AdbOperation> operation = beginOperation(token, std::nullopt);
  QCoro::Task<void> body = pushBody(operation.get(), localPath, remotePath, std::move(onProgress));
  co_await finishOperation<void>(std::move(body), token);
}

QCoro::Task<void> AdbSession::pushBody(AdbOperation* operation, QString localPath, QString remotePath,
                                       std::function<void(const AdbTransferProgress&)> onProgress) {
  QFile file(localPath);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot open the package file");
  const qint64 length = file.size();
  AdbLogicalStream stream = co_await openStream(QStringLiteral("sync:"), operation);
  const QByteArray target = remotePath.toUtf8() + ",33188";
  if (target.size() > 1024) throw AdbInvalidArgument(QStringLiteral("Remote path is too long"));
  // The file service reads a byte stream: records are packed into packets of
  // the agreed size, since every packet waits for its acknowledgement. The next
  // packet is read and framed while the last one travels and its
  // acknowledgement comes back, so a round trip costs no more than itself.
  // File bytes are read straight behind their record header, and two buffers
  // take turns: one fills while the other goes out, so no fresh megabyte is
  // allocated (and faulted in) per packet.
  const qsizetype room = stream.maxPayload + kAdbSyncPiece + 16;
  QByteArray outgoing = syncRecord("SEND", quint32(target.size()), target);
  outgoing.reserve(room);
  QByteArray spare;
  spare.reserve(room);
  if (onProgress) onProgress({0, length});
  qint64 sent = 0;
  for (;;) {
    if (operation->isCancelled()) throw adb_errors::cancelled();
    const qsizetype at = outgoing.size();
    outgoing += syncRecord("DATA", 0);
    outgoing.resize(at + 8 + kAdbSyncPiece);
    const qint64 piece = file.read(outgoing.data() + at + 8, kAdbSyncPiece);
    if (piece < 0 || file.error() != QFileDevice::NoError) throw std::runtime_error("cannot read the package file");
    if (piece == 0) {
      outgoing.resize(at);
      break;
    }
    outgoing.resize(at + 8 + piece);
    for (int i = 0; i < 4; ++i) outgoing[at + 4 + i] = char((quint64(piece) >> (8 * i)) & 0xFF);
    while (outgoing.size() >= stream.maxPayload) {
      spare.resize(0);
      spare.append(outgoing.constData() + stream.maxPayload, outgoing.size() - stream.maxPayload);
      outgoing.resize(stream.maxPayload);
      std::swap(outgoing, spare);
      co_await stream.awaitAcknowledgement(false);
      co_await stream.send(spare);
    }
    sent += piece;
    if (onProgress) onProgress({sent, length});
  }
  file.close();
  if (sent != length) throw AdbException(QStringLiteral("fileChanged"), QStringLiteral("APK changed while being transferred"));
  outgoing += syncRecord("DONE", quint32(QDateTime::currentSecsSinceEpoch()));
  for (qsizetype offset = 0; offset < outgoing.size(); offset += stream.maxPayload) {
    co_await stream.awaitAcknowledgement(false);
    co_await stream.send(outgoing.mid(offset, stream.maxPayload));
  }
  co_await stream.awaitAcknowledgement(true);

  AdbSyncReader reader(&stream);
  const QByteArray header = co_await reader.readExact(8);
  const QByteArray id = header.left(4);
  const quint32 value = syncValue(header);
  if (id == "FAIL") {
    if (value > kAdbSyncFailLimit) throw adb_errors::protocol(QStringLiteral("Oversized ADB SYNC failure"));
    const QByteArray text = co_await reader.readExact(value);
    throw AdbException(QStringLiteral("pushFailed"), QString::fromUtf8(text));
  }
  if (id != "OKAY" || value != 0) throw adb_errors::protocol(QStringLiteral("Invalid ADB SYNC result"));

  // End the file service politely; a television may answer QUIT by closing at once.
  if (!stream.closed) {
    AdbPacket quit{adb_command::WRTE, stream.localId, stream.remoteId, syncRecord("QUIT", 0)};
    co_await operation->send(std::move(quit));
    for (bool answered = false; !answered;) {
      AdbPacket packet = co_await stream.receiveForStream();
      if (packet.command == adb_command::OKAY && packet.payload.isEmpty()) {
        answered = true;
      } else if (packet.command == adb_command::CLSE) {
        co_await stream.answerClose();
        answered = true;
      } else if (packet.command == adb_command::WRTE) {
        co_await stream.acknowledge();
      } else {
        throw adb_errors::protocol(QStringLiteral("Unexpected ADB transfer response"));
      }
    }
  }
  co_await stream.close();
}

QCoro::Task<AdbInstallResult> AdbSession::installApk(QString remotePath, std::optional<AdbCancellationToken> token) {
  validateRemotePath(remotePath);
  const std::shared_ptr<AdbSession> keepAlive = shared_from_this();
  const AdbShellResult shellResult =
      co_await shell(QStringLiteral("pm install -r ") + quote(remotePath), token, 65536, std::chrono::milliseconds(180s));
  AdbInstallResult result;
  static const QRegularExpression failure(QStringLiteral("Failure\\s*\\[([^\\]]+)\\]"));
  static const QRegularExpression success(QStringLiteral("^Success\\s*$"), QRegularExpression::MultilineOption);
  const QRegularExpressionMatch failed = failure.match(shellResult.output);
  if (failed.hasMatch()) result.failureReason = failed.captured(1);
  result.success = shellResult.exitCode == 0 && !shellResult.truncated && !result.failureReason &&
                   success.match(shellResult.output).hasMatch();
  co_return result;
}

QCoro::Task<std::optional<AdbInstalledPackage>> AdbSession::getInstalledPackage(QString packageName,
                                                                                 std::optional<AdbCancellationToken> token) {
  static const QRegularExpression valid(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+\\z"));
  if (!valid.match(packageName).hasMatch()) throw AdbInvalidArgument(QStringLiteral("Invalid Android package name"));
  const std::shared_ptr<AdbSession> keepAlive = shared_from_this();
  const AdbShellResult shellResult = co_await shell(
      QStringLiteral("pm path ") + quote(packageName) + QStringLiteral(" && dumpsys package ") + quote(packageName), token, 131072);
  static const QRegularExpression installed(QStringLiteral("^package:/"), QRegularExpression::MultilineOption);
  if (!installed.match(shellResult.output).hasMatch()) co_return std::nullopt;
  static const QRegularExpression version(QStringLiteral("\\bversionCode=(\\d+)\\b"));
  const QRegularExpressionMatch found = version.match(shellResult.output);
  bool ok = false;
  const qint64 code = found.hasMatch() ? found.captured(1).toLongLong(&ok) : 0;
  if (shellResult.exitCode != 0 || !ok)
    throw AdbException(QStringLiteral("packageVerification"), QStringLiteral("Could not verify installed package version"));
  co_return AdbInstalledPackage{code};
}

QCoro::Task<void> AdbSession::removeFile(QString remotePath) {
  validateRemotePath(remotePath);
  const std::shared_ptr<AdbSession> keepAlive = shared_from_this();
  const AdbShellResult shellResult =
      co_await shell(QStringLiteral("rm -f ") + quote(remotePath), std::nullopt, 65536, std::chrono::milliseconds(5s));
  if (shellResult.exitCode != 0)
    throw AdbException(QStringLiteral("cleanup"), QStringLiteral("Could not remove the temporary APK"));
}

QCoro::Task<AdbDeviceInfo> AdbSession::readDeviceInfo(std::optional<AdbCancellationToken> token) {
  const std::shared_ptr<AdbSession> keepAlive = shared_from_this();
  const AdbShellResult shellResult = co_await shell(
      QStringLiteral("getprop ro.product.manufacturer; getprop ro.product.model; getprop ro.build.version.release; "
                     "getprop ro.build.version.sdk; getprop ro.product.cpu.abilist; getprop ro.product.cpu.abi; "
                     "getprop ro.build.characteristics; (pm list features 2>/dev/null || true)"),
      token);
  QString text = shellResult.output;
  text.remove(QLatin1Char('\r'));
  const QStringList lines = text.split(QLatin1Char('\n'));
  const auto line = [&](int i) { return i < lines.size() ? lines[i].trimmed() : QString(); };
  bool sdkOk = false;
  const int sdk = line(3).toInt(&sdkOk);
  if (shellResult.exitCode != 0 || !sdkOk)
    throw AdbException(QStringLiteral("deviceInfo"), QStringLiteral("Could not read television system information"));
  AdbDeviceInfo info;
  info.manufacturer = line(0);
  info.model = line(1);
  info.sdk = sdk;
  const QString abiLine = line(4).isEmpty() ? line(5) : line(4);
  for (const QString& abi : abiLine.split(QLatin1Char(',')))
    if (!abi.trimmed().isEmpty()) info.abis << abi.trimmed();
  info.characteristics = line(6);
  for (int i = 7; i < lines.size(); ++i) {
    const QString entry = lines[i].trimmed();
    if (!entry.startsWith(QLatin1String("feature:"))) continue;
    const QString name = entry.mid(8).section(QLatin1Char('='), 0, 0).trimmed();
    if (!name.isEmpty() && !info.features.contains(name)) info.features << name;
  }
  co_return info;
}

}  // namespace lk
