#pragma once
// One page of an album's catalogue fetched for the queue (never stored).
// Written for logs as "entries", "hasMore", "total", "pageNo".
#include "features/media_player/domain/entities/recent_listening/recent_listening_entry.h"

#include <vector>

namespace lk {

struct RecentListeningAlbumPage {
  std::vector<RecentListeningEntry> entries;  // the page's tracks, each with the requested album
  bool hasMore = false;
  qint64 total = 0;
  qint64 pageNo = 0;  // equal to the page requested
  // How many items the answer held, nested albums that were skipped included:
  // the progress of paging through the album's catalogue.
  qint64 itemsRead = 0;

  bool operator==(const RecentListeningAlbumPage&) const = default;

  Json toJson() const;
  QString toString() const;
};

}  // namespace lk
