#pragma once
#include "features/settings/domain/entities/bookshelf_layout.h"

#include <variant>

namespace lk {

// The user chose a layout option.
struct SettingsLayoutSelectedEvent {
  BookshelfLayout layout = BookshelfLayout::modern;
  bool operator==(const SettingsLayoutSelectedEvent&) const = default;
};

using SettingsEvent = std::variant<SettingsLayoutSelectedEvent>;

}  // namespace lk
