#pragma once
// The per-account recent-listening queue on this machine, and the album pages
// the queue is filled from. Failures are RecentListeningException kinds
// (argument, format, state) with their Chinese messages; the bookshelf's
// failures pass through unchanged.
#include "features/media_player/domain/entities/recent_listening/recent_listening_album_page.h"
#include "features/media_player/domain/entities/recent_listening/recent_listening_snapshot.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace lk {

class RecentListeningRepository {
 public:
  virtual ~RecentListeningRepository() = default;

  // The account scope the queue of the signed-in user (or the guest) belongs to.
  virtual QCoro::Task<QString> getScope() = 0;
  // The scope's queue, normalised; none when nothing readable is stored.
  virtual QCoro::Task<std::optional<RecentListeningSnapshot>> load(QString scope) = 0;
  // Completes when this snapshot (normalised) is written.
  virtual QCoro::Task<> save(QString scope, RecentListeningSnapshot snapshot) = 0;
  // One page (one-based) of the album's catalogue as queue entries.
  virtual QCoro::Task<RecentListeningAlbumPage> getAlbumPage(RecentListeningAlbum album, qint64 pageNumber) = 0;
};

}  // namespace lk
