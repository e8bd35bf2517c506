#pragma once
// An authenticated connection to a television. One operation runs at a time,
// each under a time limit and a cancellation token; any failure of an
// operation closes the session (its owner opens a new one). Operations open
// streams to services on the television: a shell command, or the file
// service for a push.
#include "packages/lk_tv_install/src/adb_client/adb_transport.h"
#include "packages/lk_tv_install/src/adb_models/adb_models.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace lk {

// One stream to a service; it never outlives its operation.
struct AdbLogicalStream {
  quint32 localId = 0;
  quint32 remoteId = 0;
  int maxPayload = 0;
  AdbOperation* operation = nullptr;
  std::deque<QByteArray> pending;  // data the television sent while the app was writing
  qsizetype pendingBytes = 0;
  bool closed = false;
  bool unacknowledged = false;  // a packet was sent and its acknowledgement is still due

  // The next chunk, or nothing once the television closed the stream.
  QCoro::Task<std::optional<QByteArray>> read();
  // Sends one packet of at most maxPayload. Its acknowledgement is awaited
  // apart, so the next packet is made ready while this one travels.
  QCoro::Task<void> send(QByteArray piece);
  // Waits for the acknowledgement of the packet sent last: one packet per
  // stream may be unacknowledged. Data the television sends meanwhile is
  // kept; before the final record it can only be a refusal, which is thrown.
  QCoro::Task<void> awaitAcknowledgement(bool finalRecord);
  QCoro::Task<void> close();

  QCoro::Task<AdbPacket> receiveForStream();
  QCoro::Task<void> acknowledge();
  QCoro::Task<void> answerClose();
};

class AdbSession : public std::enable_shared_from_this<AdbSession> {
 public:
  AdbSession(AdbEndpoint endpoint, std::shared_ptr<AdbTransport> transport, AdbConnectOptions options, int maxPayload);
  ~AdbSession();

  const AdbEndpoint& endpoint() const { return endpoint_; }
  const AdbConnectOptions& options() const { return options_; }
  int maxPayload() const { return maxPayload_; }
  bool isClosed() const { return transport_->isClosed(); }
  void close() { transport_->close(); }

  // Runs `command` and returns its output and exit status. Limits: 1 to
  // 1048576 output bytes kept; `timeout` (default: the options' shellTimeout)
  // bounds each wait and the whole command.
  QCoro::Task<AdbShellResult> shell(QString command, std::optional<AdbCancellationToken> cancellation = std::nullopt,
                                    int maxOutputBytes = 65536,
                                    std::optional<std::chrono::milliseconds> timeout = std::nullopt);
  // Copies a local file to `remotePath` (inside /data/local/tmp/) over the file service.
  QCoro::Task<void> pushFile(QString localPath, QString remotePath,
                             std::function<void(const AdbTransferProgress&)> onProgress,
                             std::optional<AdbCancellationToken> token);
  QCoro::Task<AdbInstallResult> installApk(QString remotePath, std::optional<AdbCancellationToken> token);
  QCoro::Task<std::optional<AdbInstalledPackage>> getInstalledPackage(QString packageName,
                                                                       std::optional<AdbCancellationToken> token);
  QCoro::Task<void> removeFile(QString remotePath);
  QCoro::Task<AdbDeviceInfo> readDeviceInfo(std::optional<AdbCancellationToken> token);

  // Shell quoting: 'text' with every ' written as '\''.
  static QString quote(const QString& text);
  // A path inside /data/local/tmp/ without "..", NUL or line feed; else AdbInvalidArgument.
  static void validateRemotePath(const QString& path);

 private:
  std::unique_ptr<AdbOperation> beginOperation(const std::optional<AdbCancellationToken>& token,
                                               std::optional<std::chrono::milliseconds> timeout);
  template <typename T>
  QCoro::Task<T> finishOperation(QCoro::Task<T> body, std::optional<AdbCancellationToken> token);
  [[noreturn]] void failOperation(std::exception_ptr failure, const std::optional<AdbCancellationToken>& token);

  QCoro::Task<AdbLogicalStream> openStream(QString service, AdbOperation* operation);
  QCoro::Task<AdbShellResult> shellBody(AdbOperation* operation, QString command, int maxOutputBytes);
  QCoro::Task<void> pushBody(AdbOperation* operation, QString localPath, QString remotePath,
                             std::function<void(const AdbTransferProgress&)> onProgress);

  AdbEndpoint endpoint_;
  std::shared_ptr<AdbTransport> transport_;
  AdbConnectOptions options_;
  int maxPayload_;
  quint32 nextLocalId_ = 1;
  bool busy_ = false;
};

}  // namespace lk
