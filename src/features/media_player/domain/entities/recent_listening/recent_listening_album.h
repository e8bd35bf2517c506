#pragma once
// The album a recent-listening entry came from. JSON keys in this order:
// "albumId" (required number, truncated), "resourceType" and "albumName"
// (required texts), "coverUrl" (optional).
//
// Album types and the type of their tracks:
//   picture_book_album -> picture_book, song_album -> song, video_album -> video.
#include "platform/json/json_reader.h"

#include <QString>

#include <optional>

namespace lk {

struct RecentListeningAlbum {
  qint64 albumId = 0;
  QString resourceType;  // an album type
  QString albumName;
  std::optional<QString> coverUrl;

  bool operator==(const RecentListeningAlbum&) const = default;

  static RecentListeningAlbum fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
};

size_t qHash(const RecentListeningAlbum& value, size_t seed = 0);

// The track type of an album type; none for anything that is not an album type.
std::optional<QString> recentListeningTrackType(const QString& albumResourceType);
// Whether an album may be in the queue: id of at least 1 and an album type.
bool isValidRecentListeningAlbum(const RecentListeningAlbum& album);

}  // namespace lk
