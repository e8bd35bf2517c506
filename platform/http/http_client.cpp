#include "platform/http/http_client.h"

#include "platform/http/http_transfer.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QPointer>

#include <coroutine>
#include <utility>

namespace lk {

namespace {

using Kind = HttpException::Kind;

// Runs one hook and turns anything it throws into a rejection.
template <typename Result, typename Hook>
QCoro::Task<Result> guarded(Hook hook, RequestOptions context) {
  try {
    co_return co_await hook();
  } catch (const HttpException& e) {
    co_return Result::reject(e);
  } catch (const std::exception& e) {
    co_return Result::reject(HttpException(Kind::Unknown, std::move(context), QString::fromUtf8(e.what())));
  }
}

QString cancelMessage(const QString& reason) { return QStringLiteral("The request was cancelled: %1").arg(reason); }

// The request's own token first, then the client's cancellation of its running work.
std::optional<HttpException> cancellationOf(const RequestOptions& options, const CancelToken& running) {
  if (options.cancelToken && options.cancelToken->isCancelled())
    return HttpException(Kind::Cancel, options, cancelMessage(options.cancelToken->reason()));
  if (running.isCancelled()) return HttpException(Kind::Cancel, options, cancelMessage(running.reason()));
  return std::nullopt;
}

// Resumes the waiting coroutine inside the transfer's finished signal, which
// the transfer emits only from the event loop; qCoro's signal awaiter would
// take one more turn of the loop.
class TransferFinished {
 public:
  explicit TransferFinished(HttpTransfer* transfer) : transfer_(transfer) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> waiter) {
    QObject::connect(
        transfer_, &HttpTransfer::finished, transfer_, [waiter] { waiter.resume(); }, Qt::SingleShotConnection);
  }
  void await_resume() const noexcept {}

 private:
  HttpTransfer* transfer_;
};

struct DeleteLater {
  void operator()(QObject* o) const { o->deleteLater(); }
};

std::shared_ptr<QNetworkAccessManager> makeManager() {
  auto manager = std::make_shared<QNetworkAccessManager>();
  manager->setAutoDeleteReplies(false);
  manager->setTransferTimeout(0);
  return manager;
}

}  // namespace

struct HttpClient::Shared {
  BaseOptions options;
  std::vector<std::shared_ptr<Interceptor>> interceptors;
  // Replaced after a transfer left a connection open (HttpTransfer::leftConnectionOpen);
  // the transfers still running keep the one they started on.
  std::shared_ptr<QNetworkAccessManager> manager = makeManager();
  // Carried by every request that starts; replaced when it is cancelled.
  CancelToken running;
};

HttpClient::HttpClient(BaseOptions options) : shared_(std::make_shared<Shared>()) {
  shared_->options = std::move(options);
}

HttpClient::~HttpClient() = default;

BaseOptions& HttpClient::options() { return shared_->options; }
const BaseOptions& HttpClient::options() const { return shared_->options; }

void HttpClient::addInterceptor(std::shared_ptr<Interceptor> interceptor) {
  shared_->interceptors.push_back(std::move(interceptor));
}

const std::vector<std::shared_ptr<Interceptor>>& HttpClient::interceptors() const { return shared_->interceptors; }

void HttpClient::cancelRunning(const QString& reason) {
  // Swapped first: a request started by a listener of the old token runs normally.
  CancelToken running = std::exchange(shared_->running, CancelToken());
  running.cancel(reason);
}

QCoro::Task<HttpResponse> HttpClient::request(RequestOptions options) {
  return run(shared_, std::move(options), {});
}

QCoro::Task<HttpResponse> HttpClient::get(QString path, RequestOptions options) {
  options.method = QStringLiteral("GET");
  options.path = std::move(path);
  return request(std::move(options));
}

QCoro::Task<HttpResponse> HttpClient::post(QString path, RequestBody body, RequestOptions options) {
  return send(QStringLiteral("POST"), std::move(path), std::move(body), std::move(options));
}

QCoro::Task<HttpResponse> HttpClient::put(QString path, RequestBody body, RequestOptions options) {
  return send(QStringLiteral("PUT"), std::move(path), std::move(body), std::move(options));
}

QCoro::Task<HttpResponse> HttpClient::deleteResource(QString path, RequestBody body, RequestOptions options) {
  return send(QStringLiteral("DELETE"), std::move(path), std::move(body), std::move(options));
}

QCoro::Task<HttpResponse> HttpClient::send(QString method, QString path, RequestBody body, RequestOptions options) {
  options.method = std::move(method);
  options.path = std::move(path);
  options.body = std::move(body);
  return request(std::move(options));
}

QCoro::Task<HttpResponse> HttpClient::download(QString url, QString filePath, ProgressCallback onProgress,
                                               std::optional<CancelToken> cancelToken, RequestOptions options) {
  options.method = QStringLiteral("GET");
  options.path = std::move(url);
  options.responseType = ResponseType::Bytes;
  if (onProgress) options.onReceiveProgress = std::move(onProgress);
  if (cancelToken) options.cancelToken = std::move(cancelToken);
  return run(shared_, std::move(options), std::move(filePath));
}

QCoro::Task<HttpResponse> HttpClient::run(std::shared_ptr<Shared> shared, RequestOptions o, QString downloadPath) {
  const BaseOptions& base = shared->options;
  o.baseUrl = base.baseUrl;
  o.connectTimeout = base.connectTimeout;
  o.sendTimeout = base.sendTimeout;
  o.receiveTimeout = base.receiveTimeout;
  o.redirectPolicy = base.redirectPolicy;
  HttpHeaders headers = base.headers;
  headers.merge(o.headers);
  o.headers = std::move(headers);
  if (!o.responseType) o.responseType = base.responseType;
  if (!o.validateStatus) o.validateStatus = base.validateStatus ? base.validateStatus : ValidateStatus(defaultValidateStatus);
  // Later changes to the client do not reach a request already started.
  const auto interceptors = shared->interceptors;
  CancelToken running = shared->running;

  std::optional<HttpException> error = cancellationOf(o, running);

  for (size_t i = 0; !error && i < interceptors.size(); ++i) {
    auto interceptor = interceptors[i];
    auto result = co_await guarded<RequestHookResult>([&] { return interceptor->onRequest(o); }, o);
    switch (result.action()) {
      case RequestHookResult::Action::Next: o = std::move(result.value()); break;
      case RequestHookResult::Action::Resolve: co_return std::move(result.response());
      case RequestHookResult::Action::Reject: throw std::move(result.error());
    }
    error = cancellationOf(o, running);
  }

  std::optional<HttpResponse> response;
  if (!error) {
    std::unique_ptr<HttpTransfer, DeleteLater> transfer(new HttpTransfer(shared->manager, o, downloadPath));
    transfer->start();
    int runningListener = 0;
    if (!transfer->isDone()) {
      QPointer<HttpTransfer> live(transfer.get());
      runningListener = running.addListener([live, reason = running] {
        if (live) live->cancel(cancelMessage(reason.reason()));
      });
      TransferFinished done(transfer.get());
      co_await done;
    }
    running.removeListener(runningListener);
    if (transfer->leftConnectionOpen()) shared->manager = makeManager();
    if (transfer->error())
      error = std::move(transfer->error());
    else
      response = std::move(transfer->response());
  }

  if (!error) {
    for (const auto& interceptor : interceptors) {
      auto result = co_await guarded<ResponseHookResult>([&] { return interceptor->onResponse(*response); }, o);
      switch (result.action()) {
        case ResponseHookResult::Action::Next: response = std::move(result.value()); break;
        case ResponseHookResult::Action::Resolve: co_return std::move(result.response());
        case ResponseHookResult::Action::Reject: throw std::move(result.error());
      }
    }
    co_return std::move(*response);
  }

  for (const auto& interceptor : interceptors) {
    auto result = co_await guarded<ErrorHookResult>([&] { return interceptor->onError(*error); }, o);
    switch (result.action()) {
      case ErrorHookResult::Action::Next: error = std::move(result.value()); break;
      case ErrorHookResult::Action::Resolve: co_return std::move(result.response());
      case ErrorHookResult::Action::Reject: throw std::move(result.error());
    }
  }
  throw std::move(*error);
}

}  // namespace lk
