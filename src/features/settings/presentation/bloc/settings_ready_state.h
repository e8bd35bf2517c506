#pragma once
#include "features/settings/domain/entities/bookshelf_layout.h"

#include <QString>

#include <optional>

namespace lk {

// The settings controller's only state.
struct SettingsReadyState {
  BookshelfLayout activeLayout = BookshelfLayout::modern;    // in force for this run; never changes
  BookshelfLayout selectedLayout = BookshelfLayout::modern;  // the stored choice shown as selected
  bool isSaving = false;
  int saveCount = 0;  // successful saves since the page opened
  std::optional<QString> errorMessage;
  bool operator==(const SettingsReadyState&) const = default;
};

}  // namespace lk
