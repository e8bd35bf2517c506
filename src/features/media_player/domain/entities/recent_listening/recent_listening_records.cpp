// The members of the recent-listening records that have no header of their own.
#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"
#include "features/media_player/domain/entities/recent_listening/recent_listening_album_page.h"
#include "features/media_player/domain/entities/recent_listening/recent_listening_snapshot.h"

namespace lk {

using record_support::json;

RecentListeningEntry RecentListeningEntry::fromJson(const JsonReader& json) {
  json.asObject();
  RecentListeningEntry entry;
  entry.track = Track::fromJson(json.requireObject("track"));
  entry.album = RecentListeningAlbum::fromJson(json.requireObject("album"));
  return entry;
}

Json RecentListeningEntry::toJson() const { return {{"track", track.toJson()}, {"album", album.toJson()}}; }

QString RecentListeningEntry::toString() const {
  return TextForm(QStringLiteral("RecentListeningEntry"))
      .field(QStringLiteral("track"), track)
      .field(QStringLiteral("album"), album)
      .str();
}

size_t qHash(const RecentListeningEntry& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

RecentListeningPendingAlbum RecentListeningPendingAlbum::fromJson(const JsonReader& json) {
  json.asObject();
  RecentListeningPendingAlbum pending;
  pending.album = RecentListeningAlbum::fromJson(json.requireObject("album"));
  pending.nextPage = json.optIntTruncated("nextPage").value_or(1);
  return pending;
}

Json RecentListeningPendingAlbum::toJson() const { return {{"album", album.toJson()}, {"nextPage", json(nextPage)}}; }

QString RecentListeningPendingAlbum::toString() const {
  return TextForm(QStringLiteral("RecentListeningPendingAlbum"))
      .field(QStringLiteral("album"), album)
      .field(QStringLiteral("nextPage"), nextPage)
      .str();
}

size_t qHash(const RecentListeningPendingAlbum& value, size_t seed) {
  return record_support::hashJson(value.toJson(), seed);
}

RecentListeningSnapshot RecentListeningSnapshot::fromJson(const JsonReader& json) {
  json.asObject();
  RecentListeningSnapshot snapshot;
  if (const auto entries = json.optArray("entries")) {
    for (std::size_t i = 0; i < entries->size(); ++i)
      snapshot.entries.push_back(RecentListeningEntry::fromJson(entries->at(i)));
  }
  snapshot.currentTrackKey = json.optQString("currentTrackKey");
  if (const auto pending = json.optArray("pendingAlbums")) {
    for (std::size_t i = 0; i < pending->size(); ++i)
      snapshot.pendingAlbums.push_back(RecentListeningPendingAlbum::fromJson(pending->at(i)));
  }
  return snapshot;
}

Json RecentListeningSnapshot::toJson() const {
  return {{"entries", json(entries)}, {"currentTrackKey", json(currentTrackKey)}, {"pendingAlbums", json(pendingAlbums)}};
}

QString RecentListeningSnapshot::toString() const {
  return TextForm(QStringLiteral("RecentListeningSnapshot"))
      .field(QStringLiteral("entries"), entries)
      .field(QStringLiteral("currentTrackKey"), currentTrackKey)
      .field(QStringLiteral("pendingAlbums"), pendingAlbums)
      .str();
}

size_t qHash(const RecentListeningSnapshot& value, size_t seed) {
  return record_support::hashJson(value.toJson(), seed);
}

Json RecentListeningAlbumPage::toJson() const {
  return {{"entries", json(entries)}, {"hasMore", hasMore}, {"total", json(total)}, {"pageNo", json(pageNo)}};
}

QString RecentListeningAlbumPage::toString() const {
  return TextForm(QStringLiteral("RecentListeningAlbumPage"))
      .field(QStringLiteral("entries"), entries)
      .field(QStringLiteral("hasMore"), hasMore)
      .field(QStringLiteral("total"), total)
      .field(QStringLiteral("pageNo"), pageNo)
      .field(QStringLiteral("itemsRead"), itemsRead)
      .str();
}

}  // namespace lk
