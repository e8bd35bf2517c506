#include "features/bookshelf/presentation/pages/bookshelf_catalog_page_state.h"

#include "core/network/navigation_service.h"
#include "core/services/auth_session_service.h"
#include "features/bookshelf/presentation/bookshelf_resource_navigation.h"
#include "platform/router/router.h"

namespace lk {

BookshelfCatalogPageState::BookshelfCatalogPageState(BookshelfCatalogBloc* bloc, BookshelfCatalogParams params,
                                                     QObject* page)
    : QObject(page), bloc_(bloc), params_(std::move(params)), page_(page) {
  connect(&AuthSessionService::instance(), &AuthSessionService::changed, this, [this] {
    if (bloc_) bloc_->load(true);
  });
}

SearchParams BookshelfCatalogPageState::searchParamsFor(const BookshelfCatalogParams& params) {
  std::optional<QString> subName;
  if (params.subCategoryCode) subName = params.title;
  return SearchParams::category(params.resourceType, params.title, params.subCategoryCode, subName);
}

void BookshelfCatalogPageState::openSearch() {
  Router* router = NavigationService::currentContext();
  if (router == nullptr) return;
  router->push(QStringLiteral("/search"), QVariant::fromValue(searchParamsFor(params_)));
}

void BookshelfCatalogPageState::bookTapped(int row) {
  if (!bloc_) return;
  const Book* book = bloc_->books()->bookAt(row);
  if (book == nullptr) return;
  BookshelfResourceNavigation::open(page_, *book, std::nullopt, QStringLiteral("bookshelf_catalog"));
}

void BookshelfCatalogPageState::memberTapped(int row, int childIndex) {
  if (!bloc_) return;
  const Book* book = bloc_->books()->bookAt(row);
  if (book == nullptr || childIndex < 0 || childIndex >= static_cast<int>(book->children.size())) return;
  BookshelfResourceNavigation::open(page_, book->children[static_cast<size_t>(childIndex)], *book,
                                    QStringLiteral("bookshelf_catalog"));
}

}  // namespace lk
