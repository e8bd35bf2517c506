#include "features/media_player/data/datasources/audio_api.h"

#include "core/network/auth_interceptor.h"

namespace lk {

namespace {

RequestOptions audioResourceRequest(const QString& resourceType, qint64 resourceId) {
  RequestOptions options;
  options.responseType = ResponseType::Json;
  options.queryParameters = {{QStringLiteral("resourceType"), resourceType},
                             {QStringLiteral("resourceId"), QString::number(resourceId)}};
  options.extra.insert(QString::fromLatin1(AuthInterceptor::kPopOnUnauthorized), true);
  return options;
}

}  // namespace

QCoro::Task<BaseResponse<std::vector<AudioPlaylistItemDto>>> AudioApi::getPlaylist(QString resourceType,
                                                                                   qint64 resourceId) {
  HttpClient* client = client_;
  RequestOptions options = audioResourceRequest(resourceType, resourceId);
  const HttpResponse response = co_await client->get(QStringLiteral("/v2/resource/audio/playlist"), std::move(options));
  const auto readItems = listReader<AudioPlaylistItemDto>([](const Json& element) {
    return AudioPlaylistItemDto::fromJson(JsonReader(element, "result[]"));
  });
  co_return BaseResponse<std::vector<AudioPlaylistItemDto>>::fromJson(response.json(), readItems);
}

QCoro::Task<BaseResponse<AudioResourceUrlDto>> AudioApi::getAudioUrl(QString resourceType, qint64 resourceId) {
  HttpClient* client = client_;
  RequestOptions options = audioResourceRequest(resourceType, resourceId);
  const HttpResponse response = co_await client->get(QStringLiteral("/v2/resource/audio/url"), std::move(options));
  co_return BaseResponse<AudioResourceUrlDto>::fromJson(response.json(), [](const Json& result) {
    return AudioResourceUrlDto::fromJson(JsonReader(result, "result"));
  });
}

}  // namespace lk
