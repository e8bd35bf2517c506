#pragma once
// Where accepted bookshelf home regions are kept across runs: one JSON object
// (the region's cache format) per scope hash and configuration key.
#include <QCoroTask>
#include <QString>

#include <optional>

#include "platform/json/json_reader.h"

namespace lk {

class BookshelfHomeConfigCache {
 public:
  virtual ~BookshelfHomeConfigCache() = default;

  // Nothing for no entry or an entry that is not a JSON object.
  virtual QCoro::Task<std::optional<Json>> read(QString scopeHash, QString configKey) = 0;
  // Raises when the entry could not be stored.
  virtual QCoro::Task<void> write(QString scopeHash, QString configKey, Json region) = 0;
};

}  // namespace lk
