#pragma once
// An album whose tracks are still being fetched page by page into the queue.
// JSON: "album" (required object), "nextPage" (one-based; 1 when missing or
// null; a number is truncated).
#include "features/media_player/domain/entities/recent_listening/recent_listening_album.h"

namespace lk {

struct RecentListeningPendingAlbum {
  RecentListeningAlbum album;
  qint64 nextPage = 1;

  bool operator==(const RecentListeningPendingAlbum&) const = default;

  static RecentListeningPendingAlbum fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
};

size_t qHash(const RecentListeningPendingAlbum& value, size_t seed = 0);

}  // namespace lk
