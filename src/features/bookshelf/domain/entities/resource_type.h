#pragma once
// The resource type texts that travel in resource records and requests, and the
// identity key by which lists recognise the same resource ("picture_book:42").
#include <QLatin1StringView>
#include <QString>

namespace lk {

struct ResourceType {
  static constexpr QLatin1StringView pictureBook{"picture_book"};
  static constexpr QLatin1StringView pictureBookGroup{"picture_book_group"};
  static constexpr QLatin1StringView pictureBookAlbum{"picture_book_album"};
  static constexpr QLatin1StringView pictureChineseBook{"picture_chinese_book"};
  static constexpr QLatin1StringView song{"song"};
  static constexpr QLatin1StringView songAlbum{"song_album"};
  static constexpr QLatin1StringView video{"video"};
  static constexpr QLatin1StringView videoAlbum{"video_album"};
  static constexpr QLatin1StringView downloadResource{"download_resource"};
  static constexpr QLatin1StringView downloadResourceAlbum{"download_resource_album"};

  // The type text, a colon and the id in decimal.
  static QString identityKey(const QString& resourceType, qint64 id) {
    return resourceType + QLatin1Char(':') + QString::number(id);
  }
};

}  // namespace lk
