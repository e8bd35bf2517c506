#include "features/bookshelf/presentation/bloc/bookshelf_home_state.h"

namespace lk {

QString bookshelfSectionStatusName(BookshelfSectionStatus status) {
  switch (status) {
    case BookshelfSectionStatus::loading:
      return QStringLiteral("loading");
    case BookshelfSectionStatus::ready:
      return QStringLiteral("ready");
    case BookshelfSectionStatus::error:
      return QStringLiteral("error");
    case BookshelfSectionStatus::unavailable:
      return QStringLiteral("unavailable");
  }
  return QStringLiteral("loading");
}

bool BookshelfHomeState::isBusy() const {
  if (isLoading) return true;
  for (const auto& [key, section] : sections) {
    if (section.status == BookshelfSectionStatus::loading || section.isRefreshing) return true;
  }
  return false;
}

bool BookshelfHomeState::hasInitialNetworkError() const {
  if (!config || !hasConfigError) return false;
  const auto& entries = config->entries;
  const auto& regionSections = config->sections;
  return entries.status == BookshelfConfigStatus::networkError &&
         regionSections.status == BookshelfConfigStatus::networkError && !entries.fromCache &&
         !regionSections.fromCache && entries.items.empty() && regionSections.items.empty();
}

bool BookshelfHomeState::hasRetainedRefreshFailure() const {
  for (const auto& [key, section] : sections) {
    if (section.refreshFailed) return true;
  }
  return false;
}

BookshelfSectionState BookshelfHomeState::section(const QString& key) const {
  const auto it = sections.find(key);
  return it == sections.end() ? BookshelfSectionState::loading() : it->second;
}

}  // namespace lk
