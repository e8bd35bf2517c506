#pragma once
// The audio player's repository over AudioApi. A reply counts when its "code"
// is 200 and it carries a "result"; its "success" flag is not examined.
#include "features/media_player/data/datasources/audio_api.h"
#include "features/media_player/domain/repositories/audio_player_repository.h"

namespace lk {

class AudioPlayerRepositoryImpl : public AudioPlayerRepository {
 public:
  explicit AudioPlayerRepositoryImpl(AudioApi api) : api_(api) {}

  QCoro::Task<std::vector<Track>> getPlaylist(qint64 resourceId, QString resourceType) override;
  QCoro::Task<QMap<QString, std::optional<QString>>> getAudioUrl(qint64 resourceId, QString resourceType) override;

 private:
  AudioApi api_;
};

}  // namespace lk
