#include "features/media_player/presentation/widgets/playlist_item/playlist_item_format.h"

namespace lk {

QString PlaylistItemFormat::subtitle(bool isCurrent, bool isPlaying, const QString& artist) {
  if (!isCurrent) return artist;
  if (isPlaying) return QStringLiteral("PLAYING NOW");
  return QStringLiteral("已暂停 · ") + artist;
}

QString PlaylistItemFormat::trackCount(int count) { return QStringLiteral("%1 tracks").arg(count); }

}  // namespace lk
