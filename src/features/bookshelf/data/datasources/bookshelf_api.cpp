#include "features/bookshelf/data/datasources/bookshelf_api.h"

#include "core/network/auth_interceptor.h"

namespace lk {

namespace {

RequestOptions anonymousJsonRequest() {
  RequestOptions options;
  options.responseType = ResponseType::Json;
  options.extra.insert(QString::fromLatin1(AuthInterceptor::kAllowAnonymous), true);
  return options;
}

// The envelope with its `result` read by the answer record (error paths start at "result").
template <typename Dto>
BaseResponse<Dto> readEnvelope(const HttpResponse& response) {
  return BaseResponse<Dto>::fromJson(response.json(),
                                     [](const Json& result) { return Dto::fromJson(JsonReader(result, "result")); });
}

template <typename Dto>
QCoro::Task<BaseResponse<Dto>> post(HttpClient* client, QString path, Json body) {
  const HttpResponse response =
      co_await client->post(std::move(path), RequestBody::json(std::move(body)), anonymousJsonRequest());
  co_return readEnvelope<Dto>(response);
}

}  // namespace

QCoro::Task<BaseResponse<AlbumBooksResponseDto>> BookshelfApi::getAlbumBooks(Json body) {
  return post<AlbumBooksResponseDto>(client_, QStringLiteral("/v2/resource/getAlbumBooks"), std::move(body));
}

QCoro::Task<BaseResponse<ResourceInfoResponseDto>> BookshelfApi::getResourceInfo(Json body) {
  return post<ResourceInfoResponseDto>(client_, QStringLiteral("/v2/resource/getResourceInfo"), std::move(body));
}

QCoro::Task<BaseResponse<CategoryDetailResponseDto>> BookshelfApi::getCategoryDetail(Json body) {
  return post<CategoryDetailResponseDto>(client_, QStringLiteral("/v2/resource/getCategoryDetail"), std::move(body));
}

QCoro::Task<BaseResponse<PictureLibraryCatalogResponseDto>> BookshelfApi::getPictureBookCatalog(Json body) {
  return post<PictureLibraryCatalogResponseDto>(client_, QStringLiteral("/v2/resource/getPictureBookCatalog"),
                                                std::move(body));
}

QCoro::Task<BaseResponse<BannerListResponse>> BookshelfApi::getBanners(QString brandCode, QString position) {
  RequestOptions options;
  options.responseType = ResponseType::Json;
  const QString path = QStringLiteral("/common/v2/banner/list/") + brandCode + QLatin1Char('/') + position;
  const HttpResponse response = co_await client_->get(path, std::move(options));
  co_return readEnvelope<BannerListResponse>(response);
}

}  // namespace lk
