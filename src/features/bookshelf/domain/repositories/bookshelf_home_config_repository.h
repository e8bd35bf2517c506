#pragma once
// The remotely configured layout of the bookshelf home, for one scope.
#include <QCoroTask>

#include "features/bookshelf/domain/entities/bookshelf_config_scope.h"
#include "features/bookshelf/domain/entities/bookshelf_home_config_result.h"

namespace lk {

class BookshelfHomeConfigRepository {
 public:
  virtual ~BookshelfHomeConfigRepository() = default;

  // Fetch and format failures never raise: they come back as fallback regions.
  // Raises BookshelfConfigScopeChangedException when the sign-in or the scope
  // changed before the load finished (or already had when it was called).
  // With saveGlobalConfig the fetched records are also handed to the app
  // configuration store.
  virtual QCoro::Task<BookshelfHomeConfigResult> load(BookshelfConfigScope scope, bool saveGlobalConfig) = 0;
};

}  // namespace lk
