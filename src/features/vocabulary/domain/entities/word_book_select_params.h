#pragma once
// The extra of "/word-book-select": the category to open first, if any.
#include <QMetaType>

#include <optional>

namespace lk {

struct WordBookSelectParams {
  std::optional<int> categoryId;
  bool operator==(const WordBookSelectParams&) const = default;
};

inline size_t qHash(const WordBookSelectParams& value, size_t seed = 0) {
  return value.categoryId ? qHashMulti(seed, true, *value.categoryId) : qHashMulti(seed, false);
}

}  // namespace lk

Q_DECLARE_METATYPE(lk::WordBookSelectParams)
