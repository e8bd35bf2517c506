#pragma once

#include <QString>
#include <optional>
#include <string_view>

namespace lk {

// Outcome of loading one bookshelf home configuration record. The JSON text of
// a value is its name; the order of the values is fixed.
enum class BookshelfConfigStatus {
  enabled,
  disabled,
  missing,
  invalid,
  unavailable,
  networkError,
};

QString bookshelfConfigStatusName(BookshelfConfigStatus status);

// None for a text that names no status.
std::optional<BookshelfConfigStatus> bookshelfConfigStatusFromName(std::string_view name);

}  // namespace lk
