#pragma once
// What the audio player asks of the service: an album's play list and the
// playable and lyrics addresses of one track. Nothing is cached. Every failure
// throws AppException "Failed to fetch playlist: <error>" or
// "Failed to fetch audio URL: <error>", <error> being the inner error's text
// form (exceptionText): a refusal reads "Exception: <msg>", the membership
// refusal holds "需要会员权限".
#include "features/media_player/domain/entities/track.h"

#include <QCoroTask>
#include <QMap>
#include <QString>

#include <optional>
#include <vector>

namespace lk {

class AudioPlayerRepository {
 public:
  virtual ~AudioPlayerRepository() = default;

  // The album's tracks in the service's order (no addresses yet).
  virtual QCoro::Task<std::vector<Track>> getPlaylist(qint64 resourceId, QString resourceType) = 0;
  // Exactly two keys: "audioUrl" and "lyricsUrl" (the latter may be absent).
  virtual QCoro::Task<QMap<QString, std::optional<QString>>> getAudioUrl(qint64 resourceId, QString resourceType) = 0;
};

}  // namespace lk
