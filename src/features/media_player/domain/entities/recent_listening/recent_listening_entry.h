#pragma once
// One track of the recent-listening queue with the album it came from. JSON:
// "track" then "album", both required objects. Its key is the track key.
#include "features/media_player/domain/entities/recent_listening/recent_listening_album.h"
#include "features/media_player/domain/entities/track.h"

namespace lk {

struct RecentListeningEntry {
  Track track;
  RecentListeningAlbum album;

  bool operator==(const RecentListeningEntry&) const = default;

  QString key() const { return trackKey(track); }

  static RecentListeningEntry fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
};

size_t qHash(const RecentListeningEntry& value, size_t seed = 0);

}  // namespace lk
