#include "features/bookshelf/presentation/bloc/bookshelf_state.h"

#include <algorithm>

namespace lk {

QString BookshelfLoadedState::cacheKey(const QString& categoryId, const std::optional<QString>& subCategoryId) {
  return subCategoryId ? categoryId + QLatin1Char(':') + *subCategoryId : categoryId;
}

bool BookshelfLoadedState::useCategoryTabsStyle() const {
  return std::any_of(categories.begin(), categories.end(), [](const BookCategory& c) { return c.categoryTabs; });
}

std::optional<QString> BookshelfLoadedState::subCategoryIdFor(const QString& categoryId) const {
  const auto it = selectedSubCategoryCache.find(categoryId);
  if (it == selectedSubCategoryCache.end()) return std::nullopt;
  return it->second;
}

QString BookshelfLoadedState::keyForCategory(const QString& categoryId) const {
  return cacheKey(categoryId, subCategoryIdFor(categoryId));
}

std::vector<Book> BookshelfLoadedState::booksForCategory(const QString& categoryId) const {
  const auto it = booksCache.find(keyForCategory(categoryId));
  return it == booksCache.end() ? std::vector<Book>{} : it->second;
}

bool BookshelfLoadedState::isLoadingForCategory(const QString& categoryId) const {
  return loadingKeys.count(keyForCategory(categoryId)) > 0;
}

bool BookshelfLoadedState::hasCacheForCategory(const QString& categoryId) const {
  return booksCache.count(keyForCategory(categoryId)) > 0;
}

bool BookshelfLoadedState::hasMoreForCategory(const QString& categoryId) const {
  const QString key = keyForCategory(categoryId);
  const auto flag = hasMoreCache.find(key);
  if (flag != hasMoreCache.end() && !flag->second) return false;
  const auto books = booksCache.find(key);
  const qint64 cached = books == booksCache.end() ? 0 : static_cast<qint64>(books->second.size());
  const auto total = totalCache.find(key);
  return cached < (total == totalCache.end() ? 0 : total->second);
}

bool BookshelfLoadedState::isLoadingMoreForCategory(const QString& categoryId) const {
  return loadingMoreKeys.count(keyForCategory(categoryId)) > 0;
}

std::optional<QString> BookshelfLoadedState::loadMoreErrorForCategory(const QString& categoryId) const {
  const auto it = loadMoreErrorCache.find(keyForCategory(categoryId));
  if (it == loadMoreErrorCache.end()) return std::nullopt;
  return it->second;
}

std::optional<QString> BookshelfLoadedState::resourceClassForCategory(const QString& categoryId) const {
  const BookCategory* c = category(categoryId);
  return c ? c->description : std::nullopt;
}

const BookCategory* BookshelfLoadedState::category(const QString& categoryId) const {
  const auto it =
      std::find_if(categories.begin(), categories.end(), [&](const BookCategory& c) { return c.id == categoryId; });
  return it == categories.end() ? nullptr : &*it;
}

}  // namespace lk
