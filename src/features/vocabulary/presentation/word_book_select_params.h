#pragma once
// The route extra of "/word-book-select": the word-book catalogue opened on a
// category (none: the default).
#include <QMetaType>
#include <QtGlobal>

#include <optional>

namespace lk {

struct WordBookSelectParams {
  std::optional<qint64> categoryId;
  bool operator==(const WordBookSelectParams&) const = default;
};

}  // namespace lk

Q_DECLARE_METATYPE(lk::WordBookSelectParams)
