#pragma once
// The video repository over VideoApi. Keeps no state.
#include "features/video_player/data/datasources/video_api.h"
#include "features/video_player/domain/repositories/video_player_repository.h"

namespace lk {

class VideoPlayerRepositoryImpl : public VideoPlayerRepository {
 public:
  explicit VideoPlayerRepositoryImpl(VideoApi api) : api_(api) {}

  QCoro::Task<VideoDetail> getPlaylist(qint64 resourceId, QString resourceType) override;
  QCoro::Task<QMap<QString, std::optional<QString>>> getVideoUrl(qint64 resourceId, QString resourceType) override;
  QCoro::Task<std::vector<VideoRecommendation>> getRecommendations() override;

  // The album of a playlist answer: episodes numbered within their variant (a
  // repeated item takes the number of its first copy), the first variant in
  // use ("default" without any).
  static VideoDetail toVideoDetail(qint64 resourceId, const VideoPlaylistResponseDto& answer);

 private:
  VideoApi api_;
};

}  // namespace lk
