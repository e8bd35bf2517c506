#pragma once
// Interceptors see every request, reply and error of a client, in the order
// they were added. Each hook is a coroutine that returns its decision, so it
// passes its object on exactly once by construction:
//   next(x)     continue with the next interceptor's hook of the same kind
//               (x may be changed);
//   resolve(r)  finish the request now with reply r (the caller gets r);
//   reject(e)   finish the request now with error e (the caller gets e).
// resolve and reject skip every later hook, of any kind: a rejection in a
// reply hook reaches the caller without running any error hook. Errors of the
// transfer itself (time-outs, refused status, cancel) run the error hooks.
// A hook that throws an HttpException rejects with it; any other exception
// rejects with kind unknown.
#include "platform/http/http_exception.h"
#include "platform/http/http_response.h"
#include "platform/http/request_options.h"

#include <QCoroTask>

#include <optional>

namespace lk {

template <typename T>
class InterceptorResult {
 public:
  enum class Action { Next, Resolve, Reject };

  static InterceptorResult next(T value) {
    InterceptorResult r(Action::Next);
    r.value_.emplace(std::move(value));
    return r;
  }
  static InterceptorResult resolve(HttpResponse response) {
    InterceptorResult r(Action::Resolve);
    r.response_.emplace(std::move(response));
    return r;
  }
  static InterceptorResult reject(HttpException error) {
    InterceptorResult r(Action::Reject);
    r.error_.emplace(std::move(error));
    return r;
  }

  Action action() const { return action_; }
  T& value() { return *value_; }
  HttpResponse& response() { return *response_; }
  HttpException& error() { return *error_; }

 private:
  explicit InterceptorResult(Action action) : action_(action) {}
  Action action_;
  std::optional<T> value_;
  std::optional<HttpResponse> response_;
  std::optional<HttpException> error_;
};

using RequestHookResult = InterceptorResult<RequestOptions>;
using ResponseHookResult = InterceptorResult<HttpResponse>;
using ErrorHookResult = InterceptorResult<HttpException>;

class Interceptor {
 public:
  virtual ~Interceptor() = default;

  // Defaults pass the object on unchanged. Hooks take their argument by value:
  // it lives in the coroutine frame across every co_await.
  virtual QCoro::Task<RequestHookResult> onRequest(RequestOptions options);
  virtual QCoro::Task<ResponseHookResult> onResponse(HttpResponse response);
  virtual QCoro::Task<ErrorHookResult> onError(HttpException error);
};

}  // namespace lk
