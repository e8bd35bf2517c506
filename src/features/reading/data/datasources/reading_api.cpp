#include "features/reading/data/datasources/reading_api.h"

#include "core/network/auth_interceptor.h"

namespace lk {

QCoro::Task<BaseResponse<BookDetailDto>> ReadingApi::getBookDetail(qint64 bookId) {
  RequestOptions options;
  options.responseType = ResponseType::Json;
  options.queryParameters.append({QStringLiteral("bookId"), QString::number(bookId)});
  options.extra.insert(QString::fromLatin1(AuthInterceptor::kPopOnUnauthorized), true);
  auto request = client_->get(QStringLiteral("/v2/resource/book/detail"), std::move(options));
  const HttpResponse response = co_await request;
  co_return BaseResponse<BookDetailDto>::fromJson(
      response.json(), [](const Json& result) { return BookDetailDto::fromJson(JsonReader(result, "result")); });
}

}  // namespace lk
