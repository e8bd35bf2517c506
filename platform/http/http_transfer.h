#pragma once
// One network exchange of HttpClient: sends the request through
// QNetworkAccessManager, runs the three time-outs on its own timers, listens
// to the cancel token and turns the outcome into an HttpResponse or an
// HttpException. The time-out and cancel reasons are kept in our own flag
// because Qt reports every abort as "operation cancelled".
#include "platform/http/http_exception.h"
#include "platform/http/http_response.h"
#include "platform/http/request_options.h"

#include <QByteArrayList>
#include <QDateTime>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QFile>
#include <QSaveFile>
#include <QTimer>

#include <memory>
#include <optional>

namespace lk {

class HttpTransfer : public QObject {
  Q_OBJECT

 public:
  // With a non-empty downloadPath a successful body goes to that file (written
  // to a temporary file beside it and renamed at the end) instead of memory.
  // The file is made durable (synced to disk) before the rename, except for a
  // request with the extra flag "cacheFile": a copy that can be fetched again,
  // where a sync per file would hold the event loop for every download.
  // The transfer keeps its manager alive while it lives. What it creates on
  // disk (the file and missing folders) is its owner's alone.
  HttpTransfer(std::shared_ptr<QNetworkAccessManager> manager, RequestOptions options, QString downloadPath = {});
  ~HttpTransfer() override;

  // A cache file is written under "<downloadPath><kPartFileInfix><uuid>" until it is complete.
  static constexpr char kPartFileInfix[] = ".part-";
  // Removes, under `folder` and its subfolders, the unfinished cache files last
  // written before `writtenBefore` (left by a run that was killed). Blocks on
  // the disk: for a worker thread.
  static void removeLeftoverPartFiles(const QString& folder, const QDateTime& writtenBefore);

  void start();
  // Ends the transfer as cancelled with `message` (the client cancelled its running work).
  void cancel(const QString& message) { abortWith(HttpException::Kind::Cancel, message); }
  bool isDone() const { return done_; }
  // The transfer was aborted in the middle of a body that only the connection's
  // close ends. Qt then keeps that connection and queues the next request to the
  // host on it, where it waits for the connect time-out: the next requests need
  // a manager of their own.
  bool leftConnectionOpen() const { return leftConnectionOpen_; }
  // Valid once done: exactly one of them is set.
  std::optional<HttpResponse>& response() { return response_; }
  std::optional<HttpException>& error() { return error_; }

 signals:
  // Emitted once, when the outcome is known, always from the event loop (never
  // inside the code that cancelled or aborted the transfer): a waiter may
  // resume inside it.
  void finished();

 private:
  enum class Phase { Connecting, Sending, Receiving };
  struct DecodedBody {
    HttpResponse::Data data;
    bool ok = true;  // false: not the JSON asked for (kept as text)
  };

  void onConnected();
  void onUploadProgress(qint64 sent, qint64 total);
  void enterReceiving();
  void onReplyActivity();
  void onReadyRead();
  // Takes what the reply holds, in pieces of the read buffer's size.
  void storeAvailable();
  // Takes bytes off the wire: unpacked first when the body is compressed.
  void store(const QByteArray& raw);
  void storeDecoded(const QByteArray& chunk);
  // The longest body this reply may have (0: no limit): the request's limit
  // for a success status, kMaxErrorBodyBytes for any other.
  qint64 bodyLimit() const;
  // Stops the transfer (badResponse, carrying the reply's head) when `length`
  // passes the limit; true when the transfer is over.
  bool refuseOversizedBody(qint64 length);
  void onReplyFinished();
  void onRedirected(const QUrl& target);
  void abortWith(HttpException::Kind kind, const QString& message,
                 std::optional<HttpResponse> response = std::nullopt);
  void fail(HttpException::Kind kind, const QString& message, std::optional<HttpResponse> response = std::nullopt);
  void succeed(HttpResponse response);
  void finish();
  bool statusAccepted() const;
  // The body length the reply announced, -1 when none or the body is encoded.
  qint64 announcedLength() const;
  HttpResponse responseHead() const;
  // Puts the finished download in place; false (nothing left behind) on failure.
  bool commitDownload();
  // Removes the unfinished download.
  void discardDownload();
  // The body held in memory, in one piece; empties the chunks.
  QByteArray takeBody();
  void succeedWithBody(HttpResponse response, DecodedBody decoded);
  static QString timeoutMessage(const char* what, std::chrono::milliseconds limit);

  std::shared_ptr<QNetworkAccessManager> manager_;
  RequestOptions options_;
  QString downloadPath_;
  // A QSaveFile, or for a cache file a QFile under partPath_.
  std::unique_ptr<QFileDevice> file_;
  QString partPath_;
  QPointer<QNetworkReply> reply_;
  QUrl currentUrl_;  // the address of the current hop (redirects move it)
  Phase phase_ = Phase::Connecting;
  bool hasBody_ = false;
  bool done_ = false;
  bool fromEventLoop_ = false;  // the reply ended on its own, not through an abort
  bool leftConnectionOpen_ = false;
  // Unpacks a gzip or deflate body: Qt's own unpacking let its read buffer
  // hold several times its size, so the client asks for those encodings itself.
  class BodyDecoder;
  std::unique_ptr<BodyDecoder> decoder_;
  bool decoderChosen_ = false;
  std::optional<HttpException::Kind> abortKind_;
  QString abortMessage_;
  std::optional<HttpResponse> abortResponse_;
  QTimer connectTimer_;
  QTimer sendTimer_;
  QTimer receiveTimer_;
  int cancelListener_ = 0;
  QByteArrayList bodyChunks_;  // the reply body read so far (unless it goes to the file), decoded
  qint64 received_ = 0;
  std::optional<HttpResponse> response_;
  std::optional<HttpException> error_;
};

}  // namespace lk
