#pragma once
// The route extra of "/album-detail".
#include <QMetaType>
#include <QString>

#include <optional>

namespace lk {

struct AlbumDetailParams {
  QString resourceId;  // the album's or group's id, as text
  QString resourceType;
  QString albumName;  // shown until the service's own name arrives; may be empty
  std::optional<QString> initialSubAlbumId;  // a group's sub-album to select first
  bool operator==(const AlbumDetailParams&) const = default;
};

}  // namespace lk

Q_DECLARE_METATYPE(lk::AlbumDetailParams)
