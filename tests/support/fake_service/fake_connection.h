#pragma once
// One client connection of FakeService: parses HTTP/1.1 requests one after
// the other (keep-alive), hands each to the service and writes its answer,
// applying the delivery faults.
#include "tests/support/fake_service/fake_request.h"
#include "tests/support/fake_service/fake_response.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

#include <memory>
#include <optional>

namespace lk::test {

class FakeService;

class FakeConnection : public QObject {
  Q_OBJECT

 public:
  FakeConnection(FakeService* service, QTcpSocket* socket, quint64 id);
  ~FakeConnection() override;

 private:
  struct Head {
    QString method;
    QString target;
    HttpHeaders headers;
    qsizetype contentLength = 0;
    bool closeAfter = false;
  };

  void onReadyRead();
  void process();
  bool parseHead(qsizetype end);
  void respond(FakeResponse response);
  void writeRest(QByteArray rest);
  // Writes the next filler of a streamed body while the socket's buffer is short.
  void pumpStream();
  // Streamed bytes as they go on the wire: compressed and framed as the response asks.
  QByteArray encodeStreamed(const QByteArray& plain, bool last);
  void finishResponse();

  QPointer<FakeService> service_;
  QTcpSocket* socket_;
  quint64 id_;
  QByteArray buffer_;
  std::optional<Head> head_;
  bool busy_ = false;     // a request is being answered
  bool stalled_ = false;  // the request body is left unread
  bool closeAfterResponse_ = false;
  bool headRequest_ = false;
  bool streaming_ = false;
  qint64 streamLeft_ = 0;  // filler still to send (-1: no end)
  bool closeAfterStream_ = false;
  bool chunkedStream_ = false;
  struct Deflater;
  std::unique_ptr<Deflater> deflater_;  // set while a gzip body streams
};

}  // namespace lk::test
