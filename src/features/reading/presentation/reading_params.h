#pragma once
// The route extra of "/reading": the picture book to open. A study-plan task
// context joins it when study plans are built; the navigators pass the book
// id alone.
#include <QMetaType>
#include <QtGlobal>

namespace lk {

struct ReadingParams {
  qint64 bookId = 0;
  bool operator==(const ReadingParams&) const = default;
};

}  // namespace lk

Q_DECLARE_METATYPE(lk::ReadingParams)
