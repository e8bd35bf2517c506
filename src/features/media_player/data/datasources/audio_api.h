#pragma once
// The service client of the audio player: one operation per endpoint, over the
// shared API client. Both requests are GETs marked "popOnUnauthorized" (on a
// body code 401 the sign-in page replaces the audio player that asked) and
// carry the query values "resourceType" and "resourceId". Replies are read as
// the envelope; one that does not read fails with JsonReadError, transport
// errors and the interceptors' refusals pass as HttpException.
#include "core/network/base_response.h"
#include "features/media_player/data/models/audio_playlist_item_dto.h"
#include "features/media_player/data/models/audio_resource_url_dto.h"
#include "platform/http/http_client.h"

#include <QCoroTask>

#include <vector>

namespace lk {

class AudioApi {
 public:
  // The client must outlive the requests' start; running requests keep what they need.
  explicit AudioApi(HttpClient& client) : client_(&client) {}

  // GET "/v2/resource/audio/playlist". A "result" that is not an array reads
  // as an empty list; each element must be an item object.
  QCoro::Task<BaseResponse<std::vector<AudioPlaylistItemDto>>> getPlaylist(QString resourceType, qint64 resourceId);
  // GET "/v2/resource/audio/url".
  QCoro::Task<BaseResponse<AudioResourceUrlDto>> getAudioUrl(QString resourceType, qint64 resourceId);

 private:
  HttpClient* client_;
};

}  // namespace lk
