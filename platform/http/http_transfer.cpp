#include "platform/http/http_transfer.h"

#include "platform/http/download_limits.h"
#include "platform/json/json_limits.h"
#include "platform/storage/app_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFuture>
#include <QNetworkRequest>
#include <QPromise>
#include <QThreadPool>
#include <QUuid>

#include <zlib.h>

#include <filesystem>
#include <system_error>

namespace lk {

namespace {

using Kind = HttpException::Kind;

// What Qt holds of a reply before we read it. Without a bound its network
// thread takes the body as fast as the sender gives it, whatever we do with
// it; with one it reads on only as we read, and a limit stops the transfer
// within this much of it.
constexpr qint64 kReplyReadBufferBytes = 256 * 1024;
// A reply body longer than this is decoded on a worker thread: parsing a long
// document held the UI thread for seconds.
constexpr qsizetype kDecodeOnWorkerBytes = 256 * 1024;

constexpr QFileDevice::Permissions kDownloadFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The body in the form the request asked for. `ok` is false for a body that is
// not the JSON asked for (then it is kept as text).
HttpResponse::Data decodeReplyBody(ResponseType type, const QByteArray& body, bool* ok) {
  *ok = true;
  switch (type) {
    case ResponseType::Bytes:
      return body;
    case ResponseType::Text:
      return QString::fromUtf8(body);
    case ResponseType::Json:
      break;
  }
  if (body.trimmed().isEmpty()) return nlohmann::ordered_json();
  auto parsed = parseOutsideJson(body);  // a document nesting too deep is no valid reply
  if (parsed.is_discarded()) {
    *ok = false;
    return QString::fromUtf8(body);
  }
  return parsed;
}

// Qt's transport errors that mean the connection failed or broke.
bool isConnectionFailure(QNetworkReply::NetworkError e) {
  switch (e) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
      return true;
    default:
      return e >= QNetworkReply::ProxyConnectionRefusedError && e <= QNetworkReply::UnknownProxyError;
  }
}

// Errors Qt raises for an HTTP status it considers an error; the status decides for us.
bool isStatusError(QNetworkReply::NetworkError e) {
  return (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError) ||
         (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError) ||
         e == QNetworkReply::ProtocolInvalidOperationError;
}

int transferDefaultPort(const QUrl& url) { return url.port(url.scheme().toLower() == u"https" ? 443 : 80); }

bool transferSameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
         a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && transferDefaultPort(a) == transferDefaultPort(b);
}

// Whether a redirect from `from` (the address that answered 3xx) to `to` may
// be followed for a request first sent to `origin`.
bool transferRedirectAllowed(RedirectPolicy policy, const QUrl& origin, const QUrl& from, const QUrl& to) {
  const QString scheme = to.scheme().toLower();
  if (!to.isValid() || to.host().isEmpty() || (scheme != u"http" && scheme != u"https")) return false;
  if (!to.userInfo().isEmpty()) return false;
  switch (policy) {
    case RedirectPolicy::SameOrigin:
      return transferSameOrigin(origin, to);
    case RedirectPolicy::NoDowngrade:
      return !(from.scheme().toLower() == u"https" && scheme == u"http");
  }
  return false;
}

}  // namespace

class HttpTransfer::BodyDecoder {
 public:
  explicit BodyDecoder(bool deflate) : deflate_(deflate) { ok_ = inflateInit2(&stream_, 15 + 32) == Z_OK; }
  ~BodyDecoder() { inflateEnd(&stream_); }
  BodyDecoder(const BodyDecoder&) = delete;
  BodyDecoder& operator=(const BodyDecoder&) = delete;

  bool ok() const { return ok_; }
  // Whether the compressed data came to its end (or nothing came at all).
  bool complete() const { return ended_ || !fed_; }

  // Unpacks `input`, handing on pieces of at most kPieceBytes while `take`
  // returns true: a body that unpacks to far more than its size is never held whole.
  template <typename Take>
  void feed(const QByteArray& input, Take take) {
    constexpr qsizetype kPieceBytes = 64 * 1024;
    if (input.isEmpty()) return;
    fed_ = true;
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
    stream_.avail_in = uInt(input.size());
    while (ok_ && stream_.avail_in > 0) {
      if (ended_) {  // a further gzip member
        inflateReset(&stream_);
        ended_ = false;
      }
      QByteArray piece(kPieceBytes, Qt::Uninitialized);
      stream_.next_out = reinterpret_cast<Bytef*>(piece.data());
      stream_.avail_out = uInt(kPieceBytes);
      int result = inflate(&stream_, Z_NO_FLUSH);
      if (result == Z_DATA_ERROR && deflate_ && !rawTried_ && stream_.total_out == 0) {
        // "deflate" sent without its zlib wrapping, as some servers do.
        rawTried_ = true;
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
        stream_.avail_in = uInt(input.size());
        ok_ = inflateReset2(&stream_, -15) == Z_OK;
        continue;
      }
      if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
        ok_ = false;
        return;
      }
      piece.resize(kPieceBytes - qsizetype(stream_.avail_out));
      if (result == Z_STREAM_END) ended_ = true;
      if (!piece.isEmpty() && !take(piece)) return;
      if (result == Z_BUF_ERROR) return;  // nothing more to unpack from this input
    }
  }

 private:
  z_stream stream_{};
  bool deflate_;
  bool ok_ = false;
  bool fed_ = false;
  bool ended_ = false;
  bool rawTried_ = false;
};

HttpTransfer::HttpTransfer(std::shared_ptr<QNetworkAccessManager> manager, RequestOptions options, QString downloadPath)
    : manager_(std::move(manager)), options_(std::move(options)), downloadPath_(std::move(downloadPath)) {
  for (QTimer* t : {&connectTimer_, &sendTimer_, &receiveTimer_}) t->setSingleShot(true);
  connectTimer_.callOnTimeout(this, [this] {
    abortWith(Kind::ConnectionTimeout, timeoutMessage("connection", options_.connectTimeout));
  });
  sendTimer_.callOnTimeout(this, [this] {
    abortWith(Kind::SendTimeout, timeoutMessage("send", options_.sendTimeout));
  });
  receiveTimer_.callOnTimeout(this, [this] {
    abortWith(Kind::ReceiveTimeout, timeoutMessage("receive", options_.receiveTimeout));
  });
}

HttpTransfer::~HttpTransfer() {
  if (options_.cancelToken && cancelListener_ != 0) options_.cancelToken->removeListener(cancelListener_);
  discardDownload();
  if (reply_) {
    reply_->disconnect(this);
    if (!reply_->isFinished()) reply_->abort();
    reply_->deleteLater();
  }
}

QString HttpTransfer::timeoutMessage(const char* what, std::chrono::milliseconds limit) {
  return QStringLiteral("The %1 time-out of %2 ms was exceeded").arg(QLatin1String(what)).arg(limit.count());
}

void HttpTransfer::removeLeftoverPartFiles(const QString& folder, const QDateTime& writtenBefore) {
  const QString pattern = QStringLiteral("*") + QLatin1String(kPartFileInfix) + QStringLiteral("*");
  QDirIterator it(folder, {pattern}, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    // One written since is a download of this run, still going.
    if (it.fileInfo().lastModified() < writtenBefore) QFile::remove(it.filePath());
  }
}

void HttpTransfer::start() {
  const QUrl url = options_.uri();
  if (!url.isValid() || url.host().isEmpty()) {
    fail(Kind::Unknown, QStringLiteral("Invalid request address: %1").arg(options_.uriForLog()));
    return;
  }
  // Only the network: no local files or other schemes through this client.
  const QString scheme = url.scheme().toLower();
  if (scheme != u"http" && scheme != u"https") {
    fail(Kind::Unknown, QStringLiteral("Unsupported address scheme: %1").arg(scheme));
    return;
  }
  if (options_.cancelToken && options_.cancelToken->isCancelled()) {
    fail(Kind::Cancel, QStringLiteral("The request was cancelled: %1").arg(options_.cancelToken->reason()));
    return;
  }
  if (!downloadPath_.isEmpty()) {
    // Downloads land in the app's own folders: what it makes there is its owner's alone.
    AppFolders::makeOwnerOnlyFolder(QFileInfo(downloadPath_).absolutePath());
    if (options_.extraFlag(QStringLiteral("cacheFile"))) {
      partPath_ = downloadPath_ + QLatin1String(kPartFileInfix) + QUuid::createUuid().toString(QUuid::Id128);
      auto file = std::make_unique<QFile>(partPath_);
      if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly, kDownloadFilePermissions)) partPath_.clear();
      file_ = std::move(file);
    } else {
      file_ = std::make_unique<QSaveFile>(downloadPath_);
      if (file_->open(QIODevice::WriteOnly) && !file_->setPermissions(kDownloadFilePermissions))
        static_cast<QSaveFile*>(file_.get())->cancelWriting();
    }
    if (!file_->isOpen()) {
      fail(Kind::Unknown, QStringLiteral("Cannot write the download: %1").arg(file_->errorString()));
      return;
    }
  }

  currentUrl_ = url;
  QNetworkRequest request(url);
  request.setTransferTimeout(0);  // our own timers measure the three phases
  // Every redirect is checked against the client's policy (onRedirected).
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  for (const auto& [name, value] : options_.headers.entries()) request.setRawHeader(name.toUtf8(), value.toUtf8());
  // Asked for here, Qt leaves the body packed and the transfer unpacks it (BodyDecoder).
  if (!options_.headers.contains(QStringLiteral("Accept-Encoding"))) request.setRawHeader("Accept-Encoding", "gzip, deflate");
  const QByteArray body = options_.body.encoded();
  hasBody_ = !body.isEmpty();
  if (!options_.body.isEmpty() && !options_.headers.contains(QStringLiteral("Content-Type")))
    request.setHeader(QNetworkRequest::ContentTypeHeader, options_.body.defaultContentType());

  const QByteArray method = options_.method.toUpper().toLatin1();
  QNetworkReply* reply = nullptr;
  if (method == "GET" && !hasBody_)
    reply = manager_->get(request);
  else if (method == "HEAD")
    reply = manager_->head(request);
  else if (method == "POST")
    reply = manager_->post(request, body);
  else if (method == "PUT")
    reply = manager_->put(request, body);
  else if (method == "DELETE" && !hasBody_)
    reply = manager_->deleteResource(request);
  else
    reply = manager_->sendCustomRequest(request, method, body);
  reply_ = reply;
  reply->setReadBufferSize(kReplyReadBufferBytes);
  // Qt passes the read buffer size to its network thread only for a request
  // already started there, and a request with a body starts a turn after the
  // reply is made. Set again in the next turn, right behind that start: its
  // thread then has it before any of the reply can come, however late this
  // thread runs (were it set when the request had gone out, a stalled UI
  // thread left the reply read as fast as it came meanwhile).
  if (hasBody_)
    QMetaObject::invokeMethod(
        this, [this] { if (reply_ && !done_) reply_->setReadBufferSize(kReplyReadBufferBytes); },
        Qt::QueuedConnection);

  connect(reply, &QNetworkReply::encrypted, this, &HttpTransfer::onConnected);
  // Qt emits requestSent once the request head is written: the body may still be on its way.
  connect(reply, &QNetworkReply::requestSent, this, &HttpTransfer::onConnected);
  connect(reply, &QNetworkReply::uploadProgress, this, &HttpTransfer::onUploadProgress);
  connect(reply, &QNetworkReply::metaDataChanged, this, &HttpTransfer::onReplyActivity);
  connect(reply, &QNetworkReply::readyRead, this, &HttpTransfer::onReadyRead);
  connect(reply, &QNetworkReply::finished, this, &HttpTransfer::onReplyFinished);
  connect(reply, &QNetworkReply::redirected, this, &HttpTransfer::onRedirected);

  if (options_.connectTimeout.count() > 0) connectTimer_.start(options_.connectTimeout);
  if (options_.cancelToken) {
    QPointer<HttpTransfer> self(this);
    cancelListener_ = options_.cancelToken->addListener([self] {
      if (!self) return;
      self->cancelListener_ = 0;
      self->abortWith(Kind::Cancel,
                      QStringLiteral("The request was cancelled: %1").arg(self->options_.cancelToken->reason()));
    });
  }
}

void HttpTransfer::onConnected() {
  if (phase_ != Phase::Connecting) return;
  connectTimer_.stop();
  phase_ = Phase::Sending;
  if (!hasBody_) {
    enterReceiving();
  } else if (options_.sendTimeout.count() > 0) {
    sendTimer_.start(options_.sendTimeout);
  }
}

void HttpTransfer::onUploadProgress(qint64 sent, qint64 total) {
  if (sent <= 0) return;
  onConnected();
  if (phase_ != Phase::Sending) return;
  if (total > 0 && sent >= total) {
    enterReceiving();
  } else if (options_.sendTimeout.count() > 0) {
    sendTimer_.start(options_.sendTimeout);  // the send time-out measures a stall, not the whole upload
  }
}

void HttpTransfer::enterReceiving() {
  if (phase_ == Phase::Receiving || done_) return;
  connectTimer_.stop();
  sendTimer_.stop();
  phase_ = Phase::Receiving;
  if (options_.receiveTimeout.count() > 0) receiveTimer_.start(options_.receiveTimeout);
}

void HttpTransfer::onReplyActivity() {
  if (done_) return;
  onConnected();
  enterReceiving();
  // Every byte of the reply restarts the receive time-out: it measures silence.
  if (options_.receiveTimeout.count() > 0) receiveTimer_.start(options_.receiveTimeout);
  // A body announced too long is refused before any of it is read.
  if (options_.method.compare(QLatin1String("HEAD"), Qt::CaseInsensitive) != 0) refuseOversizedBody(announcedLength());
}

qint64 HttpTransfer::bodyLimit() const {
  if (!reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) return 0;
  if (!statusAccepted()) return kMaxErrorBodyBytes;
  if (options_.maxBodyBytes > 0) return options_.maxBodyBytes;
  return file_ ? 0 : kMaxApiReplyBytes;
}

bool HttpTransfer::refuseOversizedBody(qint64 length) {
  if (done_ || abortKind_) return true;
  const qint64 limit = bodyLimit();
  if (limit <= 0 || length <= limit) return false;
  // The status and headers are the answer; the body is not kept.
  abortWith(Kind::BadResponse, QStringLiteral("The reply body is longer than the limit of %1 bytes").arg(limit),
            responseHead());
  return true;
}

void HttpTransfer::onReadyRead() {
  if (done_ || !reply_) return;
  onReplyActivity();
  // Read here rather than through downloadProgress, which Qt holds back when
  // chunks come close together: progress and the receive time-out need every chunk.
  storeAvailable();
}

void HttpTransfer::storeAvailable() {
  // A piece at a time, each checked against the limit before the next is
  // copied: Qt may hold far more than its read buffer, and taken whole it
  // was copied again before the limit stopped it.
  while (!done_ && !abortKind_ && reply_->bytesAvailable() > 0) store(reply_->read(kReplyReadBufferBytes));
}

void HttpTransfer::store(const QByteArray& raw) {
  if (raw.isEmpty() || done_ || abortKind_) return;
  if (!decoderChosen_) {
    decoderChosen_ = true;
    const QByteArray encoding = reply_->rawHeader("Content-Encoding").trimmed().toLower();
    if (encoding == "gzip" || encoding == "x-gzip" || encoding == "deflate")
      decoder_ = std::make_unique<BodyDecoder>(encoding == "deflate");
  }
  if (!decoder_) {
    storeDecoded(raw);
    return;
  }
  decoder_->feed(raw, [this](const QByteArray& piece) {
    storeDecoded(piece);
    return !done_ && !abortKind_;
  });
  if (!decoder_->ok())
    abortWith(Kind::BadResponse, QStringLiteral("The reply body cannot be unpacked"), responseHead());
}

void HttpTransfer::storeDecoded(const QByteArray& chunk) {
  if (chunk.isEmpty() || done_ || abortKind_) return;
  if (refuseOversizedBody(received_ + chunk.size())) return;
  received_ += chunk.size();
  if (file_ && statusAccepted()) {
    if (file_->write(chunk) != chunk.size()) {
      abortWith(Kind::Unknown, QStringLiteral("Cannot write the download: %1").arg(file_->errorString()));
      return;
    }
  } else {
    // An error reply stays in memory for the exception. Qt hands over blocks
    // allocated about twice their size: kept as they come, a body at its limit
    // would hold twice the limit.
    QByteArray kept = chunk;
    kept.squeeze();
    bodyChunks_.append(std::move(kept));
  }
  if (options_.onReceiveProgress) options_.onReceiveProgress(received_, announcedLength());  // may cancel the transfer
}

qint64 HttpTransfer::announcedLength() const {
  const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
  const bool encoded = !reply_->rawHeader("Content-Encoding").isEmpty();
  return length.isValid() && !encoded ? length.toLongLong() : -1;
}

bool HttpTransfer::statusAccepted() const {
  const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid()) return false;
  return options_.validateStatus ? options_.validateStatus(status.toInt()) : defaultValidateStatus(status.toInt());
}

void HttpTransfer::onRedirected(const QUrl& target) {
  if (done_ || !reply_ || abortKind_) return;
  // (The reply already names the target here: the address that answered 3xx is our own record.)
  // The extra "noRedirects" refuses every redirect, whatever the policy allows
  // (downloads that must come from the address they name).
  if (!options_.extraFlag(QStringLiteral("noRedirects")) &&
      transferRedirectAllowed(options_.redirectPolicy, options_.uri(), currentUrl_, target)) {
    currentUrl_ = target;
    // Whatever came with the 3xx is not the body asked for.
    bodyChunks_.clear();
    received_ = 0;
    decoder_.reset();
    decoderChosen_ = false;
    Q_EMIT reply_->redirectAllowed();
    return;
  }
  // The 3xx itself is the answer; nothing is sent to the refused address.
  abortWith(Kind::BadResponse, QStringLiteral("The redirect to %1 was refused").arg(target.toString()),
            responseHead());
}

void HttpTransfer::abortWith(Kind kind, const QString& message, std::optional<HttpResponse> response) {
  if (done_ || abortKind_) return;
  abortKind_ = kind;
  abortMessage_ = message;
  abortResponse_ = std::move(response);
  if (reply_ && !reply_->isFinished()) {
    leftConnectionOpen_ = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() &&
                          !reply_->header(QNetworkRequest::ContentLengthHeader).isValid() &&
                          reply_->rawHeader("Transfer-Encoding").toLower() != "chunked";
    reply_->abort();  // finishes the reply; onReplyFinished reads our flag
  } else {
    fail(kind, message, std::move(abortResponse_));
  }
}

HttpResponse HttpTransfer::responseHead() const {
  HttpResponse r;
  r.statusCode = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  r.statusMessage = QString::fromUtf8(reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
  for (const auto& [name, value] : reply_->rawHeaderPairs())
    r.headers.add(QString::fromUtf8(name), QString::fromUtf8(value));
  r.requestOptions = options_;
  return r;
}

void HttpTransfer::onReplyFinished() {
  if (done_) return;
  connectTimer_.stop();
  sendTimer_.stop();
  receiveTimer_.stop();
  if (abortKind_) {
    fail(*abortKind_, abortMessage_, std::move(abortResponse_));
    return;
  }
  // The reply ended on its own: Qt delivers that from the event loop.
  fromEventLoop_ = true;
  const QNetworkReply::NetworkError err = reply_->error();
  const bool hasStatus = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();

  if (err != QNetworkReply::NoError && !(hasStatus && isStatusError(err))) {
    Kind kind = Kind::Unknown;
    if (err == QNetworkReply::OperationCanceledError)
      kind = Kind::Cancel;
    else if (err == QNetworkReply::TimeoutError)
      kind = phase_ == Phase::Connecting ? Kind::ConnectionTimeout : Kind::ReceiveTimeout;
    else if (err == QNetworkReply::SslHandshakeFailedError)
      kind = Kind::BadCertificate;
    else if (isConnectionFailure(err))
      kind = Kind::ConnectionError;
    fail(kind, reply_->errorString());
    return;
  }

  storeAvailable();
  if (done_ || abortKind_) return;  // cancelled by the progress callback, not written, or past the limit
  if (decoder_ && !decoder_->complete()) {
    fail(Kind::ConnectionError, QStringLiteral("The connection closed before the end of the compressed body"));
    return;
  }
  // Under load Qt now and then finishes a reply whose connection closed early
  // without an error: a body shorter than the length announced for it is a
  // broken connection, not an answer.
  const qint64 announced = announcedLength();
  if (received_ < announced && options_.method.compare(QLatin1String("HEAD"), Qt::CaseInsensitive) != 0) {
    fail(Kind::ConnectionError,
         QStringLiteral("The connection closed after %1 of %2 bytes").arg(received_).arg(announced));
    return;
  }
  HttpResponse response = responseHead();
  QByteArray body = takeBody();
  if (!statusAccepted()) {
    bool notJson = true;  // an error body is kept as text when it is not JSON
    response.data = decodeReplyBody(options_.effectiveResponseType(), body, &notJson);
    fail(Kind::BadResponse,
         QStringLiteral("The request returned an invalid status code of %1").arg(response.statusCode),
         std::move(response));
    return;
  }
  if (file_) {
    if (!commitDownload()) {
      fail(Kind::Unknown, QStringLiteral("Cannot write the download: %1").arg(file_->errorString()));
      return;
    }
    file_.reset();
    succeed(std::move(response));
    return;
  }
  const ResponseType type = options_.effectiveResponseType();
  if (type == ResponseType::Bytes || body.size() <= kDecodeOnWorkerBytes) {
    DecodedBody decoded;
    decoded.data = decodeReplyBody(type, body, &decoded.ok);
    succeedWithBody(std::move(response), std::move(decoded));
    return;
  }
  // A cancel while the worker decodes is told from the loop, like any other.
  fromEventLoop_ = false;
  auto promise = std::make_shared<QPromise<DecodedBody>>();
  QFuture<DecodedBody> decoded = promise->future();
  promise->start();
  QThreadPool::globalInstance()->start([promise, type, body = std::move(body)] {
    DecodedBody result;
    result.data = decodeReplyBody(type, body, &result.ok);
    promise->addResult(std::move(result));
    promise->finish();
  });
  // Dropped when the transfer is gone first. Taken from the future: a result
  // handed over by value would be a copy of the whole document, made here.
  decoded.then(this, [this, response = std::move(response)](QFuture<DecodedBody> done) mutable {
    fromEventLoop_ = true;
    succeedWithBody(std::move(response), done.takeResult());
  });
}

void HttpTransfer::succeedWithBody(HttpResponse response, DecodedBody decoded) {
  if (done_) return;
  response.data = std::move(decoded.data);
  if (!decoded.ok) {
    fail(Kind::BadResponse, QStringLiteral("The reply body is not valid JSON"), std::move(response));
    return;
  }
  succeed(std::move(response));
}

QByteArray HttpTransfer::takeBody() {
  // Joined only at the end: growing one array as chunks came doubled it now
  // and then, holding old and new copies at once.
  qsizetype size = 0;
  for (const QByteArray& chunk : bodyChunks_) size += chunk.size();
  QByteArray body;
  body.reserve(size);
  for (QByteArray& chunk : bodyChunks_) body += std::exchange(chunk, {});
  bodyChunks_.clear();
  return body;
}

bool HttpTransfer::commitDownload() {
  if (auto* save = qobject_cast<QSaveFile*>(file_.get())) return save->commit();
  // The last bytes are written out before the rename, so a full disk is a
  // failure and never a short file under the final name.
  const bool written = file_->flush() && file_->error() == QFileDevice::NoError;
  file_->close();
  std::error_code renameError;
  if (written && file_->error() == QFileDevice::NoError)
    std::filesystem::rename(std::filesystem::path(partPath_.toStdU16String()),
                            std::filesystem::path(downloadPath_.toStdU16String()), renameError);
  if (!written || file_->error() != QFileDevice::NoError || renameError) {
    QFile::remove(partPath_);
    partPath_.clear();
    return false;
  }
  partPath_.clear();
  return true;
}

void HttpTransfer::discardDownload() {
  if (!file_) return;
  if (auto* save = qobject_cast<QSaveFile*>(file_.get())) {
    save->cancelWriting();
  } else {
    file_->close();
    if (!partPath_.isEmpty()) QFile::remove(partPath_);
    partPath_.clear();
  }
  file_.reset();
}

void HttpTransfer::fail(Kind kind, const QString& message, std::optional<HttpResponse> response) {
  if (done_) return;
  error_.emplace(kind, options_, message, std::move(response));
  finish();
}

void HttpTransfer::succeed(HttpResponse response) {
  if (done_) return;
  response_ = std::move(response);
  finish();
}

void HttpTransfer::finish() {
  done_ = true;
  connectTimer_.stop();
  sendTimer_.stop();
  receiveTimer_.stop();
  discardDownload();  // nothing partial is left behind
  if (options_.cancelToken && cancelListener_ != 0) {
    options_.cancelToken->removeListener(cancelListener_);
    cancelListener_ = 0;
  }
  // The waiter resumes inside this signal. A reply that ended on its own comes
  // from the event loop, so it is told at once: a turn of the loop costs a
  // whole frame whenever something animates. Anything else (a cancel, an abort
  // inside a reply's or a caller's code) is told from the loop.
  if (fromEventLoop_) {
    Q_EMIT finished();
  } else {
    QMetaObject::invokeMethod(this, &HttpTransfer::finished, Qt::QueuedConnection);
  }
}

}  // namespace lk
