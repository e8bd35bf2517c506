#include "features/bookshelf/presentation/pages/category_detail_page_state.h"

#include "core/network/navigation_service.h"
#include "core/utils/resource_navigator.h"
#include "platform/router/router.h"

namespace lk {

CategoryDetailPageState::CategoryDetailPageState(CategoryDetailBloc* bloc, QString resourceType, QObject* page)
    : QObject(page), bloc_(bloc), resourceType_(std::move(resourceType)), page_(page) {}

void CategoryDetailPageState::openSearch() {
  Router* router = NavigationService::currentContext();
  if (router == nullptr || !bloc_ || bloc_->loaded() == nullptr) return;
  router->push(QStringLiteral("/search"), QVariant::fromValue(CategoryDetailBloc::searchParamsFor(*bloc_->loaded())));
}

void CategoryDetailPageState::bookTapped(int row) {
  if (!bloc_) return;
  const Book* book = bloc_->books()->bookAt(row);
  if (book == nullptr) return;
  // The navigator opens album, song-album, video-album, download and picture
  // book resources the way this page must; without a source page it records
  // no click.
  ResourceNavigator::navigateToResource(page_, book->author, book->id, book->resourceType, book->title);
}

void CategoryDetailPageState::retry() {
  if (bloc_) bloc_->load(resourceType_);
}

}  // namespace lk
