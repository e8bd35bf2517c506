#pragma once

#include <QString>
#include <vector>
#include "platform/json/json_reader.h"

#include "features/bookshelf/domain/entities/bookshelf_config_region.h"
#include "features/bookshelf/domain/entities/bookshelf_home_entry.h"
#include "features/bookshelf/domain/entities/bookshelf_home_section.h"
#include "features/bookshelf/domain/entities/bookshelf_word_book_category_button.h"

namespace lk {

// Strict readers of the bookshelf home records as the service sends them in
// its remote app configuration. Every broken rule raises
// BookshelfConfigFormatException naming the rule; the repository turns any of
// them into the status `invalid`.
class BookshelfHomeConfigFormat {
 public:
  static constexpr const char* entryConfigKey = "new_app_bookshelf_entry_config";
  static constexpr const char* sectionConfigKey = "new_app_bookshelf_section_config";
  static constexpr const char* fallbackVersionKey = "new_def";

  static BookshelfHomeEntry readEntryItem(const Json& item);
  static BookshelfHomeSection readSectionItem(const Json& item);
  // The buttons of a word-book section's data source, enabled ones only, in
  // display order.
  static std::vector<BookshelfWordBookCategoryButton> readWordBookButtons(const Json& dataSource);

  // Decides the region of one record among the configuration records (the
  // "result" list of the app configuration answer) for the given app version.
  static BookshelfConfigRegion<BookshelfHomeEntry> decideEntries(const Json& records, const QString& appVersion);
  static BookshelfConfigRegion<BookshelfHomeSection> decideSections(const Json& records, const QString& appVersion);
};

}  // namespace lk
