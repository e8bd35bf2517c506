#include "features/video_player/data/datasources/video_api.h"

#include "core/network/auth_interceptor.h"

namespace lk {

namespace {

RequestOptions videoResourceRequest(const QString& resourceType, qint64 resourceId) {
  RequestOptions options;
  options.responseType = ResponseType::Json;
  options.queryParameters = {{QStringLiteral("resourceType"), resourceType},
                             {QStringLiteral("resourceId"), QString::number(resourceId)}};
  options.extra.insert(QString::fromLatin1(AuthInterceptor::kPopOnUnauthorized), true);
  return options;
}

}  // namespace

QCoro::Task<BaseResponse<VideoPlaylistResponseDto>> VideoApi::getPlaylist(QString resourceType, qint64 resourceId) {
  HttpClient* client = client_;
  RequestOptions options = videoResourceRequest(resourceType, resourceId);
  const HttpResponse response = co_await client->get(QStringLiteral("/v2/resource/video/playlist"), std::move(options));
  co_return BaseResponse<VideoPlaylistResponseDto>::fromJson(response.json(), [](const Json& result) {
    return VideoPlaylistResponseDto::fromJson(JsonReader(result, "result"));
  });
}

QCoro::Task<BaseResponse<VideoResourceUrlDto>> VideoApi::getVideoUrl(QString resourceType, qint64 resourceId) {
  HttpClient* client = client_;
  RequestOptions options = videoResourceRequest(resourceType, resourceId);
  const HttpResponse response = co_await client->get(QStringLiteral("/v2/resource/video/url"), std::move(options));
  co_return BaseResponse<VideoResourceUrlDto>::fromJson(response.json(), [](const Json& result) {
    return VideoResourceUrlDto::fromJson(JsonReader(result, "result"));
  });
}

QCoro::Task<BaseResponse<std::vector<VideoRecommendItemDto>>> VideoApi::getRecommendations() {
  HttpClient* client = client_;
  RequestOptions options;
  options.responseType = ResponseType::Json;
  const HttpResponse response = co_await client->get(QStringLiteral("/v2/resource/video/recommend"), std::move(options));
  const auto readItems = listReader<VideoRecommendItemDto>([](const Json& element) {
    return VideoRecommendItemDto::fromJson(JsonReader(element, "result[]"));
  });
  co_return BaseResponse<std::vector<VideoRecommendItemDto>>::fromJson(response.json(), readItems);
}

}  // namespace lk
