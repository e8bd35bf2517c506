#include "tests/support/fake_service/fake_service.h"

#include "tests/support/fake_service/fake_connection.h"

#include <QFile>
#include <QMimeDatabase>
#include <QSslServer>
#include <QTest>

namespace lk::test {

FakeService::FakeService(QString basePath, QObject* parent)
    : QObject(parent),
      basePath_(std::move(basePath)),
      server_(std::make_unique<QTcpServer>()),
      routes_(FakeRouteTable::defaults()) {
  while (basePath_.endsWith(u'/')) basePath_.chop(1);
  if (!basePath_.isEmpty() && !basePath_.startsWith(u'/')) basePath_.prepend(u'/');
  connect(server_.get(), &QTcpServer::newConnection, this, &FakeService::onNewConnection);
}

FakeService::~FakeService() { server_->close(); }

bool FakeService::start(quint16 port) { return server_->listen(QHostAddress::LocalHost, port); }

bool FakeService::startTls(const QSslConfiguration& configuration, quint16 port) {
  auto server = std::make_unique<QSslServer>();
  server->setSslConfiguration(configuration);
  server_ = std::move(server);
  tls_ = true;
  // A TLS connection becomes pending once its handshake is done, which only
  // pendingConnectionAvailable reports.
  connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, &FakeService::onNewConnection);
  return server_->listen(QHostAddress::LocalHost, port);
}

quint16 FakeService::port() const { return server_->serverPort(); }

QString FakeService::origin() const {
  return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(port());
}

QString FakeService::baseUrl() const { return origin() + basePath_; }

QString FakeService::url(const QString& path) const {
  return baseUrl() + (path.startsWith(u'/') ? path : u'/' + path);
}

void FakeService::overrideRoute(const QString& method, const QString& path, FakeHandler handler) {
  routes_.add(method, path, std::move(handler));
}

void FakeService::overrideRouteAsync(const QString& method, const QString& path, FakeAsyncHandler handler) {
  routes_.addAsync(method, path, std::move(handler));
}

void FakeService::serveBytes(const QString& path, QByteArray bytes, const QString& contentType) {
  routes_.get(path, [bytes = std::move(bytes), contentType](const FakeRequest&) {
    return FakeResponse::bytes(bytes, contentType);
  });
}

void FakeService::serveFile(const QString& path, const QString& filePath, const QString& contentType) {
  const QString type = contentType.isEmpty() ? QMimeDatabase().mimeTypeForFile(filePath).name() : contentType;
  routes_.get(path, [filePath, type](const FakeRequest&) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) return FakeResponse::fail(404, QStringLiteral("Not Found"), 404);
    return FakeResponse::bytes(file.readAll(), type);
  });
}

void FakeService::setFault(const FakeFault& fault) { globalFault_ = fault; }

void FakeService::setFault(const QString& path, const FakeFault& fault) { pathFaults_[path] = fault; }

void FakeService::clearFaults() {
  globalFault_.reset();
  pathFaults_.clear();
}

std::optional<FakeFault> FakeService::takeFault(const QString& path, bool stallPhase) {
  FakeFault* fault = nullptr;
  if (auto it = pathFaults_.find(path); it != pathFaults_.end())
    fault = &*it;
  else if (globalFault_)
    fault = &*globalFault_;
  if (!fault || (fault->kind == FakeFault::Kind::StallRequestBody) != stallPhase) return std::nullopt;
  const FakeFault taken = *fault;
  if (fault->remaining > 0 && --fault->remaining == 0) {
    if (pathFaults_.contains(path))
      pathFaults_.remove(path);
    else
      globalFault_.reset();
  }
  return taken;
}

QString FakeService::routePath(const QString& fullPath) const {
  if (basePath_.isEmpty()) return fullPath;
  if (fullPath == basePath_) return QStringLiteral("/");
  if (fullPath.startsWith(basePath_ + u'/')) return fullPath.mid(basePath_.size());
  return fullPath;  // outside the API: no route matches it
}

void FakeService::onNewConnection() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) new FakeConnection(this, socket, nextConnection_++);
}

void FakeService::handle(FakeRequest request, FakeResponder respond) {
  request.sequence = nextSequence_++;
  sinceLastRequest_.start();
  log_.append(request);
  emit requestReceived(request);

  const bool insideBase = basePath_.isEmpty() || request.fullPath == basePath_ ||
                          request.fullPath.startsWith(basePath_ + u'/');
  const std::optional<FakeFault> fault = takeFault(request.path, /*stallPhase=*/false);

  // Faults that change how the answer is delivered wrap the responder.
  FakeResponder deliver = [respond, fault](FakeResponse response) {
    if (fault) {
      switch (fault->kind) {
        case FakeFault::Kind::DelayBeforeHeaders: response.delayBeforeHeadersMs = fault->value; break;
        case FakeFault::Kind::DelayMidBody: response.delayMidBodyMs = fault->value; break;
        case FakeFault::Kind::BrokenBody: response.brokenBody = true; break;
        default: break;
      }
    }
    respond(std::move(response));
  };

  if (fault) {
    switch (fault->kind) {
      case FakeFault::Kind::BodyCode:
        deliver(FakeResponse::fail(fault->value, fault->value == 4001 ? QStringLiteral("需要会员权限")
                                                                      : QStringLiteral("登录已失效")));
        return;
      case FakeFault::Kind::HttpStatus:
        deliver(FakeResponse::fail(fault->value, QStringLiteral("error %1").arg(fault->value), fault->value));
        return;
      case FakeFault::Kind::BrokenJson:
        deliver(FakeResponse::bytes(R"({"code":200,"msg":"success","success":true,"result":{"items":[1,2)",
                                    QStringLiteral("application/json; charset=utf-8")));
        return;
      default:
        break;
    }
  }

  const FakeAsyncHandler* handler = insideBase ? routes_.find(request.method, request.path) : nullptr;
  if (!handler) {
    deliver(FakeResponse::fail(404, QStringLiteral("Not Found"), 404));
    return;
  }
  // The handler may be replaced while it runs: call a copy.
  const FakeAsyncHandler call = *handler;
  const FakeRequest logged = log_.last();
  call(logged, std::move(deliver));
}

QList<FakeRequest> FakeService::requestsTo(const QString& path) const {
  QList<FakeRequest> out;
  for (const auto& r : log_)
    if (r.path == path) out.append(r);
  return out;
}

std::optional<FakeRequest> FakeService::lastRequest(const QString& path) const {
  for (auto it = log_.crbegin(); it != log_.crend(); ++it)
    if (path.isEmpty() || it->path == path) return *it;
  return std::nullopt;
}

std::optional<FakeRequest> FakeService::findRequest(const std::function<bool(const FakeRequest&)>& match) const {
  for (const auto& r : log_)
    if (match(r)) return r;
  return std::nullopt;
}

int FakeService::requestCount(const QString& path) const {
  return path.isEmpty() ? int(log_.size()) : int(requestsTo(path).size());
}

bool FakeService::waitForRequests(const QString& path, int count, int timeoutMs) const {
  return QTest::qWaitFor([&] { return requestCount(path) >= count; }, timeoutMs);
}

bool FakeService::waitForQuiet(int quietMs, int timeoutMs) const {
  return QTest::qWaitFor([&] { return !sinceLastRequest_.isValid() || sinceLastRequest_.elapsed() >= quietMs; },
                         timeoutMs);
}

}  // namespace lk::test
