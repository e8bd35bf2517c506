#include "features/bookshelf/domain/entities/bookshelf_config_status.h"

#include <array>
#include <utility>

namespace lk {

namespace {

constexpr std::array<std::pair<BookshelfConfigStatus, std::string_view>, 6> kNames{{
    {BookshelfConfigStatus::enabled, "enabled"},
    {BookshelfConfigStatus::disabled, "disabled"},
    {BookshelfConfigStatus::missing, "missing"},
    {BookshelfConfigStatus::invalid, "invalid"},
    {BookshelfConfigStatus::unavailable, "unavailable"},
    {BookshelfConfigStatus::networkError, "networkError"},
}};

}  // namespace

QString bookshelfConfigStatusName(BookshelfConfigStatus status) {
  for (const auto& [value, name] : kNames) {
    if (value == status) return QString::fromLatin1(name.data(), qsizetype(name.size()));
  }
  return {};
}

std::optional<BookshelfConfigStatus> bookshelfConfigStatusFromName(std::string_view name) {
  for (const auto& [value, text] : kNames) {
    if (text == name) return value;
  }
  return std::nullopt;
}

}  // namespace lk
