#include "tests/support/fake_service/fake_connection.h"

#include "tests/support/fake_service/fake_service.h"

#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <zlib.h>

#include <algorithm>

namespace lk::test {

namespace {

constexpr qsizetype kMaxHead = 64 * 1024;

QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

// The filler of a gzip body: letters that deflate to about half, well inside
// what clients accept as a plausible ratio.
const QByteArray& gzipFiller(qsizetype size) {
  static const QByteArray filler = [size] {
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = 1;
    for (char& c : bytes) {
      x = x * 1103515245u + 12345u;
      c = "abcdefghijklmnop"[(x >> 16) & 15];
    }
    return bytes;
  }();
  return filler;
}

}  // namespace

struct FakeConnection::Deflater {
  z_stream stream{};
  Deflater() { deflateInit2(&stream, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY); }
  ~Deflater() { deflateEnd(&stream); }
  QByteArray compress(const QByteArray& plain, bool last) {
    QByteArray out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    stream.avail_in = uInt(plain.size());
    char buffer[64 * 1024];
    do {
      stream.next_out = reinterpret_cast<Bytef*>(buffer);
      stream.avail_out = sizeof buffer;
      deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
    } while (stream.avail_out == 0);
    return out;
  }
};

FakeConnection::~FakeConnection() = default;

FakeConnection::FakeConnection(FakeService* service, QTcpSocket* socket, quint64 id)
    : QObject(service), service_(service), socket_(socket), id_(id) {
  socket_->setParent(this);
  connect(socket_, &QTcpSocket::readyRead, this, &FakeConnection::onReadyRead);
  connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
  onReadyRead();
}

void FakeConnection::onReadyRead() {
  if (stalled_) return;
  buffer_ += socket_->readAll();
  process();
}

bool FakeConnection::parseHead(qsizetype end) {
  const QList<QByteArray> lines = buffer_.left(end).split('\n');
  const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
  if (requestLine.size() != 3) return false;
  Head head;
  head.method = QString::fromLatin1(requestLine[0]).toUpper();
  head.target = QString::fromLatin1(requestLine[1]);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    if (line.isEmpty()) continue;
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) return false;
    head.headers.add(QString::fromUtf8(line.left(colon).trimmed()), QString::fromUtf8(line.mid(colon + 1).trimmed()));
  }
  bool ok = true;
  const QString length = head.headers.value(QStringLiteral("Content-Length"), QStringLiteral("0"));
  head.contentLength = length.toLongLong(&ok);
  if (!ok || head.contentLength < 0) return false;
  const QString connection = head.headers.value(QStringLiteral("Connection")).toLower();
  head.closeAfter = connection == u"close" || requestLine[2] == "HTTP/1.0";
  buffer_.remove(0, end);
  head_ = std::move(head);
  return true;
}

void FakeConnection::process() {
  while (!busy_ && !stalled_ && service_) {
    if (!head_) {
      const qsizetype end = buffer_.indexOf("\r\n\r\n");
      if (end < 0) {
        if (buffer_.size() > kMaxHead) socket_->abort();
        return;
      }
      if (!parseHead(end + 4)) {
        socket_->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket_->disconnectFromHost();
        return;
      }
      const QUrl target(head_->target);
      if (head_->contentLength > 0 &&
          service_->takeFault(service_->routePath(target.path(QUrl::FullyDecoded)), /*stallPhase=*/true)) {
        // Leave the body unread: once the buffers fill, the client cannot send.
        stalled_ = true;
        socket_->setReadBufferSize(1);
        return;
      }
    }
    if (buffer_.size() < head_->contentLength) return;

    Head head = std::move(*head_);
    head_.reset();
    const QUrl target(head.target);
    FakeRequest request;
    request.method = head.method;
    request.fullPath = target.path(QUrl::FullyDecoded);
    request.path = service_->routePath(request.fullPath);
    for (const auto& [key, value] : QUrlQuery(target).queryItems(QUrl::FullyDecoded)) request.query.append({key, value});
    request.headers = head.headers;
    request.body = buffer_.left(head.contentLength);
    request.connection = id_;
    buffer_.remove(0, head.contentLength);
    closeAfterResponse_ = head.closeAfter;
    headRequest_ = head.method == u"HEAD";
    busy_ = true;
    QPointer<FakeConnection> self(this);
    service_->handle(std::move(request), [self](FakeResponse response) {
      if (self) self->respond(std::move(response));
    });
  }
}

void FakeConnection::respond(FakeResponse response) {
  if (!busy_) return;  // answered already
  if (response.delayBeforeHeadersMs > 0) {
    const int delay = std::exchange(response.delayBeforeHeadersMs, 0);
    QTimer::singleShot(delay, this, [this, response = std::move(response)]() mutable { respond(std::move(response)); });
    return;
  }
  QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
  HttpHeaders headers = response.headers;
  const bool streamed = response.streamedBytes != 0 && !headRequest_;
  const bool unannounced = response.streamedBytes != 0 && (!response.announceLength || response.gzip);
  chunkedStream_ = streamed && response.chunked;
  if (chunkedStream_)
    headers.set(QStringLiteral("Transfer-Encoding"), QStringLiteral("chunked"));
  else if (!unannounced)
    headers.set(QStringLiteral("Content-Length"), QString::number(response.body.size() + std::max<qint64>(0, response.streamedBytes)));
  if (response.gzip) headers.set(QStringLiteral("Content-Encoding"), QStringLiteral("gzip"));
  headers.set(QStringLiteral("Connection"),
              closeAfterResponse_ || response.brokenBody || (unannounced && !chunkedStream_)
                  ? QStringLiteral("close")
                  : QStringLiteral("keep-alive"));
  for (const auto& [name, value] : headers.entries()) head += name.toUtf8() + ": " + value.toUtf8() + "\r\n";
  head += "\r\n";
  if (headRequest_) response.body.clear();  // the length is announced, the body never sent

  if (streamed) {
    if (response.gzip) deflater_ = std::make_unique<Deflater>();
    socket_->write(head + encodeStreamed(response.body, false));
    streaming_ = true;
    streamLeft_ = response.streamedBytes;
    closeAfterStream_ = unannounced && !chunkedStream_;
    connect(socket_, &QTcpSocket::bytesWritten, this, &FakeConnection::pumpStream, Qt::UniqueConnection);
    pumpStream();
    return;
  }
  if (response.brokenBody) {
    socket_->write(head + response.body.left(response.body.size() / 2));
    socket_->disconnectFromHost();
    busy_ = false;
    return;
  }
  if (response.delayMidBodyMs > 0) {
    const qsizetype half = response.body.size() / 2;
    socket_->write(head + response.body.left(half));
    socket_->flush();
    QTimer::singleShot(response.delayMidBodyMs, this,
                       [this, rest = response.body.mid(half)] { writeRest(rest); });
    return;
  }
  socket_->write(head + response.body);
  finishResponse();
}

void FakeConnection::writeRest(QByteArray rest) {
  if (socket_->state() != QAbstractSocket::ConnectedState) return;
  socket_->write(rest);
  finishResponse();
}

void FakeConnection::pumpStream() {
  constexpr qint64 kChunk = 64 * 1024;
  static const QByteArray plainFiller(kChunk, 'x');
  if (!streaming_ || socket_->state() != QAbstractSocket::ConnectedState) return;
  const QByteArray& filler = deflater_ ? gzipFiller(kChunk) : plainFiller;
  while (streamLeft_ != 0 && socket_->bytesToWrite() < 4 * kChunk) {
    const qint64 n = streamLeft_ < 0 ? kChunk : std::min(kChunk, streamLeft_);
    if (streamLeft_ > 0) streamLeft_ -= n;
    socket_->write(encodeStreamed(filler.left(n), streamLeft_ == 0));
  }
  if (streamLeft_ != 0) return;
  streaming_ = false;
  deflater_.reset();
  if (closeAfterStream_) {
    busy_ = false;
    socket_->disconnectFromHost();
    return;
  }
  finishResponse();
}

QByteArray FakeConnection::encodeStreamed(const QByteArray& plain, bool last) {
  const QByteArray encoded = deflater_ ? deflater_->compress(plain, last) : plain;
  if (!chunkedStream_) return encoded;
  QByteArray framed;
  // An empty chunk would end the body.
  if (!encoded.isEmpty()) framed = QByteArray::number(encoded.size(), 16) + "\r\n" + encoded + "\r\n";
  if (last) framed += "0\r\n\r\n";
  return framed;
}

void FakeConnection::finishResponse() {
  busy_ = false;
  if (closeAfterResponse_) {
    socket_->disconnectFromHost();
    return;
  }
  // The next request may already wait in the buffer.
  QTimer::singleShot(0, this, [this] { process(); });
}

}  // namespace lk::test
