#pragma once
// An album as a study plan lists it and as the album pickers return it.
#include <QMetaType>
#include <QString>

#include <optional>

namespace lk {

struct AlbumInfo {
  qint64 albumId = 0;
  QString albumName;
  std::optional<QString> coverUrl;  // absent when the picker had no cover
  QString resourceType;             // "picture_book_album", "song_album", "video_album", or the picked item's type
};

}  // namespace lk

Q_DECLARE_METATYPE(lk::AlbumInfo)
