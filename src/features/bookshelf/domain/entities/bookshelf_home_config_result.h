#pragma once

#include <QString>
#include "platform/json/json_reader.h"

#include "features/bookshelf/domain/entities/bookshelf_config_region.h"
#include "features/bookshelf/domain/entities/bookshelf_config_scope.h"
#include "features/bookshelf/domain/entities/bookshelf_home_entry.h"
#include "features/bookshelf/domain/entities/bookshelf_home_section.h"

namespace lk {

// The bookshelf home layout of one scope: the entry tiles and the sections.
struct BookshelfHomeConfigResult {
  BookshelfConfigScope scope;
  BookshelfConfigRegion<BookshelfHomeEntry> entries;
  BookshelfConfigRegion<BookshelfHomeSection> sections;

  QString toString() const;
  // Written for diagnostics only; never read back.
  Json toJson() const;

  bool operator==(const BookshelfHomeConfigResult&) const = default;
};

size_t qHash(const BookshelfHomeConfigResult& result, size_t seed = 0);

}  // namespace lk
