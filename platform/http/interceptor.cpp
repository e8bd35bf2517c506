#include "platform/http/interceptor.h"

namespace lk {

QCoro::Task<RequestHookResult> Interceptor::onRequest(RequestOptions options) {
  co_return RequestHookResult::next(std::move(options));
}

QCoro::Task<ResponseHookResult> Interceptor::onResponse(HttpResponse response) {
  co_return ResponseHookResult::next(std::move(response));
}

QCoro::Task<ErrorHookResult> Interceptor::onError(HttpException error) {
  co_return ErrorHookResult::next(std::move(error));
}

}  // namespace lk
