#pragma once
// The fake of the service's HTTP API: an HTTP/1.1 server on 127.0.0.1 (keep-
// alive, Content-Length bodies) that tests start in-process. It answers from
// its route table (the defaults of every route module, plus per-test
// overrides), records every request, and can be switched to misbehave.
//
// Paths: the API lives under basePath() ("/l-k-prd" unless given), so clients
// must append their paths to baseUrl() rather than resolve them; a request
// outside the base path gets 404. Routes, faults and the log use the path
// under the base ("/user/app/config").
//
// Connection time-outs cannot come from this server (it accepts at once); use
// FullBacklogListener for an address whose connections never complete.
#include "tests/support/fake_service/fake_fault.h"
#include "tests/support/fake_service/fake_request.h"
#include "tests/support/fake_service/fake_response.h"
#include "tests/support/fake_service/fake_route_table.h"

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QSslConfiguration>
#include <QTcpServer>

#include <functional>
#include <memory>
#include <optional>

namespace lk::test {

class FakeConnection;

class FakeService : public QObject {
  Q_OBJECT

 public:
  explicit FakeService(QString basePath = QStringLiteral("/l-k-prd"), QObject* parent = nullptr);
  ~FakeService() override;

  // Listens on 127.0.0.1:port (0: any free port).
  bool start(quint16 port = 0);
  // The same over TLS with the given server configuration (see test_tls.h);
  // addresses then start with "https".
  bool startTls(const QSslConfiguration& configuration, quint16 port = 0);
  quint16 port() const;
  QString basePath() const { return basePath_; }
  // "http://127.0.0.1:<port><basePath>" (https once started with TLS)
  QString baseUrl() const;
  // "http://127.0.0.1:<port>": the origin, without the base path.
  QString origin() const;
  // The absolute address of a path under the base path.
  QString url(const QString& path) const;

  // Routes: replace or add one for this instance (a per-test override).
  FakeRouteTable& routes() { return routes_; }
  void overrideRoute(const QString& method, const QString& path, FakeHandler handler);
  void overrideRouteAsync(const QString& method, const QString& path, FakeAsyncHandler handler);
  // Serves bytes with a content type (covers, audio): GET of `path`.
  void serveBytes(const QString& path, QByteArray bytes, const QString& contentType);
  // Serves a file from disk; content type from the file name unless given.
  void serveFile(const QString& path, const QString& filePath, const QString& contentType = {});

  // Faults: for every request, or for one path (which wins over the global one).
  void setFault(const FakeFault& fault);
  void setFault(const QString& path, const FakeFault& fault);
  void clearFaults();

  // The log.
  QList<FakeRequest> requests() const { return log_; }
  QList<FakeRequest> requestsTo(const QString& path) const;
  std::optional<FakeRequest> lastRequest(const QString& path = {}) const;
  // The first logged request that `match` accepts.
  std::optional<FakeRequest> findRequest(const std::function<bool(const FakeRequest&)>& match) const;
  int requestCount(const QString& path = {}) const;
  // Runs the event loop until `count` requests to `path` (any path when empty)
  // were received; false on time-out.
  bool waitForRequests(const QString& path, int count = 1, int timeoutMs = 5000) const;
  void clearLog() { log_.clear(); }
  // Runs the event loop until no request has come for `quietMs` (at most
  // `timeoutMs`; false then): background downloads a case started (a book the
  // reader caches) end before the case's folders go.
  bool waitForQuiet(int quietMs = 500, int timeoutMs = 15000) const;

  // Connections accepted so far (keep-alive checks).
  int connectionCount() const { return int(nextConnection_ - 1); }

 signals:
  void requestReceived(const lk::test::FakeRequest& request);

 private:
  friend class FakeConnection;
  void onNewConnection();
  // The fault for this request, counting it down.
  std::optional<FakeFault> takeFault(const QString& path, bool stallOnly);
  QString routePath(const QString& fullPath) const;
  void handle(FakeRequest request, FakeResponder respond);

  QString basePath_;
  std::unique_ptr<QTcpServer> server_;
  bool tls_ = false;
  FakeRouteTable routes_;
  QList<FakeRequest> log_;
  std::optional<FakeFault> globalFault_;
  QMap<QString, FakeFault> pathFaults_;
  int nextSequence_ = 1;
  QElapsedTimer sinceLastRequest_;
  quint64 nextConnection_ = 1;
};

}  // namespace lk::test
