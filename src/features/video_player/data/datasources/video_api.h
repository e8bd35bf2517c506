#pragma once
// The video service client: one operation per endpoint, over the shared API
// client. The playlist and address requests carry "resourceType" then
// "resourceId" and are marked "popOnUnauthorized" (a sign-in refusal
// replaces the video page that asked); the recommendations take nothing.
// Replies are read as the envelope (JsonReadError when they do not read);
// transport errors and the interceptors' refusals pass as HttpException.
#include "core/network/base_response.h"
#include "features/video_player/data/models/video_playlist_response_dto.h"
#include "features/video_player/data/models/video_recommend_item_dto.h"
#include "features/video_player/data/models/video_resource_url_dto.h"
#include "platform/http/http_client.h"

#include <QCoroTask>

#include <vector>

namespace lk {

class VideoApi {
 public:
  explicit VideoApi(HttpClient& client) : client_(&client) {}

  // GET "/v2/resource/video/playlist".
  QCoro::Task<BaseResponse<VideoPlaylistResponseDto>> getPlaylist(QString resourceType, qint64 resourceId);
  // GET "/v2/resource/video/url".
  QCoro::Task<BaseResponse<VideoResourceUrlDto>> getVideoUrl(QString resourceType, qint64 resourceId);
  // GET "/v2/resource/video/recommend"; a "result" that is not an array reads as empty.
  QCoro::Task<BaseResponse<std::vector<VideoRecommendItemDto>>> getRecommendations();

 private:
  HttpClient* client_;
};

}  // namespace lk
