#pragma once
// A television that speaks the debug bridge's wire protocol on loopback, for
// tests and the benchmark: connection packets with its own version and
// payload size (the smaller of both sides' frames the rest, checksums left out
// from version 0x01000001 on, as devices do), token authentication checked
// with OpenSSL against the keys it trusts (a user who accepts a new key, with
// any comment, after a delay or never), STLS, refused services, a shell that
// answers the installer's commands from a device profile (also as the
// platform's own client words them), and a file service that answers STAT and
// keeps what it receives. Its writes can be split or merged across socket
// writes, it can repeat its stream closes, and it logs every packet both ways.
#include "packages/lk_tv_install/src/adb_client/adb_packet.h"
#include "packages/lk_tv_install/src/adb_models/adb_models.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace lk::test {

struct FakeAdbShellReply {
  QByteArray output;
  int exitCode = 0;
};

struct FakeAdbDeviceProfile {
  QString manufacturer = QStringLiteral("Tavik");
  QString model = QStringLiteral("Living Room 55");
  QString release = QStringLiteral("11");
  QString sdk = QStringLiteral("30");
  QString abiList = QStringLiteral("arm64-v8a,armeabi-v7a");
  QString abi = QStringLiteral("arm64-v8a");
  QString characteristics = QStringLiteral("tv");
  QStringList features{QStringLiteral("android.software.leanback"), QStringLiteral("android.hardware.wifi")};
  std::map<QString, qint64> installedVersions;  // package -> version code
  QByteArray installOutput = "Success\n";       // what the package manager prints
  // What a successful install puts on the television: package name and version code.
  std::optional<std::pair<QString, qint64>> installAs;
  int installReplyDelayMs = 0;  // the package manager's answer comes this much later
  int installExitCode = 0;
  bool crlf = false;          // the terminal turns every line feed into CR LF
  bool noStatusLine = false;  // an old shell that never prints the exit status
  QStringList silentCommands;  // run "forever": the stream opens and nothing comes back
  // Answers any command first when it returns a reply (long outputs, odd statuses).
  std::function<std::optional<FakeAdbShellReply>(const QString& command)> customShell;

  static FakeAdbDeviceProfile television();
  static FakeAdbDeviceProfile phone();
  static FakeAdbDeviceProfile unknown();
};

enum class FakeAdbWrites { whole, split, merged };

struct FakeAdbDeviceOptions {
  quint32 version = 0x01000000;
  quint32 maxPayload = 4096;
  bool requireAuth = true;
  std::optional<int> userAcceptsAfterMs = 0;  // nothing: the user never answers the prompt
  bool keepSendingTokens = false;  // never accepts: a new token after every signature or key
  bool stls = false;
  FakeAdbWrites writes = FakeAdbWrites::whole;
  bool staleCloses = false;  // every stream close is sent twice
  QStringList refusedServices;  // prefixes
  std::optional<qint64> syncFailAfterBytes;  // "No space left on device" while data still comes
  bool syncFailAtDone = false;
  std::optional<qint64> syncStallAfterBytes;  // file data past this is never acknowledged (a stalled link)
  bool keepFileContents = true;  // false: only the SHA-256 of each file (large pushes)
  bool keepLog = true;           // false: no packet log (large pushes)
  // Called with the path and SHA-256 of every file the file service completes.
  std::function<void(const QString& path, const QByteArray& sha256)> fileReceived;
  FakeAdbDeviceProfile profile;
};

struct FakeAdbLogEntry {
  bool fromClient = false;
  AdbPacket packet;
};

class FakeAdbDevice {
 public:
  explicit FakeAdbDevice(FakeAdbDeviceOptions options = {});
  ~FakeAdbDevice();
  FakeAdbDevice(const FakeAdbDevice&) = delete;
  FakeAdbDevice& operator=(const FakeAdbDevice&) = delete;

  bool listen(const QString& address, quint16 port = 0);
  AdbEndpoint endpoint() const;
  FakeAdbDeviceOptions& options() { return options_; }

  // Keys: big-endian modulus and exponent.
  void trustKey(const QByteArray& modulus, quint32 exponent);
  int trustedKeyCount() const { return int(trusted_.size()); }

  const QList<FakeAdbLogEntry>& log() const { return log_; }
  QList<AdbPacket> clientPackets(quint32 command) const;
  int promptsShown() const { return prompts_; }
  int signaturesAccepted() const { return signaturesAccepted_; }
  int signaturesRejected() const { return signaturesRejected_; }
  int invalidPublicKeys() const { return invalidPublicKeys_; }
  int connectionsAccepted() const { return connectionsAccepted_; }
  // Client writes larger than the agreed payload, or sent before the last was acknowledged.
  int flowViolations() const { return flowViolations_; }
  bool quitReceived() const { return quitReceived_; }
  QStringList shellCommands() const { return shellCommands_; }
  std::optional<QByteArray> file(const QString& path) const;
  std::optional<QByteArray> fileSha256(const QString& path) const;
  // The bytes a successful install of `package` took (see installAs).
  std::optional<QByteArray> installedPackage(const QString& package) const;
  bool hasOpenStreams() const;

  // Structure of a public key a television receives; fills n (big-endian) and e.
  static bool checkPublicKeyStructure(const QByteArray& structure, QByteArray* modulus = nullptr, quint32* exponent = nullptr);
  // PKCS#1 v1.5 signature with the SHA-1 DigestInfo over the 20 token bytes.
  static bool verifyTokenSignature(const QByteArray& modulus, quint32 exponent, const QByteArray& token,
                                   const QByteArray& signature);

 private:
  struct Connection;
  struct Stream;
  void accept();
  void onBytes(Connection& connection);
  void handle(Connection& connection, const AdbPacket& packet);
  void send(Connection& connection, const AdbPacket& packet);
  void pump(Connection& connection);
  void sendHello(Connection& connection);
  void sendToken(Connection& connection);
  void openStream(Connection& connection, const AdbPacket& packet);
  void queueOutput(Connection& connection, Stream& stream, const QByteArray& bytes);
  void sendNextOutput(Connection& connection, Stream& stream);
  void closeStream(Connection& connection, Stream& stream);
  void syncData(Connection& connection, Stream& stream, const QByteArray& bytes);
  FakeAdbShellReply runShell(const QString& command);

  FakeAdbDeviceOptions options_;
  QTcpServer server_;
  std::vector<std::unique_ptr<Connection>> connections_;
  std::vector<std::pair<QByteArray, quint32>> trusted_;
  QList<FakeAdbLogEntry> log_;
  QMap<QString, QByteArray> files_;
  QMap<QString, QByteArray> fileDigests_;
  QMap<QString, QByteArray> installedPackages_;
  QStringList shellCommands_;
  int prompts_ = 0;
  int signaturesAccepted_ = 0;
  int signaturesRejected_ = 0;
  int invalidPublicKeys_ = 0;
  int connectionsAccepted_ = 0;
  int flowViolations_ = 0;
  bool quitReceived_ = false;
  quint32 nextDeviceId_ = 100;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lk::test
