#pragma once
// The whole recent-listening queue of one account as stored. JSON keys in this
// order: "entries" (array of objects; empty when missing or null),
// "currentTrackKey" (optional text), "pendingAlbums" (array of objects, in
// fetch order; empty when missing or null).
//
// A valid snapshot (as the store writes it) has: valid albums everywhere
// (isValidRecentListeningAlbum), pending pages of at least 1, entry keys of the
// form "<track type>:<positive id without leading zeros>" whose type is the
// track type of the entry's album, no key twice, no stored audio or lyrics
// address, and a current key naming an entry (none without entries).
#include "features/media_player/domain/entities/recent_listening/recent_listening_entry.h"
#include "features/media_player/domain/entities/recent_listening/recent_listening_pending_album.h"

#include <optional>
#include <vector>

namespace lk {

struct RecentListeningSnapshot {
  std::vector<RecentListeningEntry> entries;
  std::optional<QString> currentTrackKey;
  std::vector<RecentListeningPendingAlbum> pendingAlbums;

  bool operator==(const RecentListeningSnapshot&) const = default;

  static RecentListeningSnapshot fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
};

size_t qHash(const RecentListeningSnapshot& value, size_t seed = 0);

}  // namespace lk
