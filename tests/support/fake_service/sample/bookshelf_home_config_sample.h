#pragma once
// The bookshelf home layout of the fake service: the values ("v" before it is
// written as text) of the records "new_app_bookshelf_entry_config" and
// "new_app_bookshelf_section_config", pointing at the sample catalogue's
// categories and sub-category codes. assetBase: "http://<host><base path>",
// so icon addresses lead back to the fake service.
#include <QString>
#include <nlohmann/json.hpp>

namespace lk::test {

nlohmann::ordered_json sampleBookshelfEntryConfig(const QString& assetBase);
nlohmann::ordered_json sampleBookshelfSectionConfig();

}  // namespace lk::test
