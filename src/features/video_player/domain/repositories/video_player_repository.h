#pragma once
// What the video player asks of the service: an album with every subtitle
// variant, the addresses of one episode, and the recommendations.
#include "features/video_player/domain/entities/video_detail.h"
#include "features/video_player/domain/entities/video_recommendation.h"

#include <QCoroTask>
#include <QMap>
#include <QString>

#include <optional>
#include <vector>

namespace lk {

class VideoPlayerRepository {
 public:
  virtual ~VideoPlayerRepository() = default;

  // Fails with VideoPlayerException (a refusal with the service's code) or
  // AppException "Failed to fetch playlist: <error>".
  virtual QCoro::Task<VideoDetail> getPlaylist(qint64 resourceId, QString resourceType) = 0;
  // Exactly the keys "videoUrl" and "lyricsUrl". Fails like getPlaylist
  // ("Failed to fetch video URL: <error>").
  virtual QCoro::Task<QMap<QString, std::optional<QString>>> getVideoUrl(qint64 resourceId, QString resourceType) = 0;
  // Never fails: any refusal or error gives an empty list.
  virtual QCoro::Task<std::vector<VideoRecommendation>> getRecommendations() = 0;
};

}  // namespace lk
