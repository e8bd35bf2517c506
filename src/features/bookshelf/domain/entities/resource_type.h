#pragma once
// The resource type texts that travel in resource records and requests, and the
// identity key by which lists recognise the same resource ("picture_book:42").
// A value is one type with its display name, as the search answers list them
// (one result tab per type).
#include <QLatin1StringView>
#include <QString>

namespace lk {

struct ResourceType {
  QString type;  // the resource type text, the key of its page in a result map
  QString name;  // the tab's display name

  bool operator==(const ResourceType&) const = default;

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
