#pragma once
// The route extra of "/picture-library": the library's language as a
// resource type ("picture_book" or "picture_chinese_book").
#include <QMetaType>
#include <QString>

namespace lk {

struct PictureLibraryParams {
  QString resourceType = QStringLiteral("picture_book");
  bool operator==(const PictureLibraryParams&) const = default;
};

}  // namespace lk

Q_DECLARE_METATYPE(lk::PictureLibraryParams)
