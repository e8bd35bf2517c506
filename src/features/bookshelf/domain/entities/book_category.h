#pragma once
// A top category of the bookshelf. Its id is the category code, which the
// category requests send as the resource type.
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace lk {

struct BookCategory {
  QString id;
  QString name;
  QString iconUrl;  // the empty text when there is none
  // The resource class from the remote configuration ("picture_book", "video",
  // "audio"); absent for categories made up locally.
  std::optional<QString> description;
  bool categoryTabs = false;

  bool operator==(const BookCategory&) const = default;

  nlohmann::ordered_json toJson() const;
  QString toString() const;
};

size_t qHash(const BookCategory& category, size_t seed = 0);

}  // namespace lk
