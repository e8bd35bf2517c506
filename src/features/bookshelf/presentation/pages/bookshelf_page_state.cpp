#include "features/bookshelf/presentation/pages/bookshelf_page_state.h"

#include "core/analytics/analytics_service.h"
#include "core/network/navigation_service.h"
#include "core/utils/link_navigator.h"
#include "core/utils/resource_navigator.h"
#include "features/bookshelf/presentation/models/book_list_model.h"
#include "features/bookshelf/presentation/pages/album_detail_params.h"
#include "features/popup/presentation/popup_service.h"
#include "features/search/presentation/search_params.h"
#include "platform/router/router.h"

namespace lk {

namespace {
const QString kBookshelfPage = QStringLiteral("bookshelf");
}  // namespace

BookshelfPageState::BookshelfPageState(BookshelfBloc* bloc, QObject* page) : QObject(page), bloc_(bloc), page_(page) {
  if (bloc_) bloc_->loadBookshelfData();
  PopupService::checkAndShow(page);
  QPointer<BookshelfPageState> self(this);
  networkRestored_ = std::make_shared<const std::function<void()>>([self] {
    if (self) self->retry();
  });
  NetworkMonitorService::addOnNetworkRestoredCallback(networkRestored_);
}

BookshelfPageState::~BookshelfPageState() { NetworkMonitorService::removeOnNetworkRestoredCallback(networkRestored_); }

void BookshelfPageState::retry() {
  if (bloc_) bloc_->retryBookshelfData();
}

int BookshelfPageState::categorySelected(const QString& categoryId) {
  if (!bloc_) return -1;
  const BookshelfLoadedState* s = bloc_->loaded();
  if (s == nullptr) return -1;
  const BookCategory* category = s->category(categoryId);
  const QString name = category ? category->name : categoryId;
  nlohmann::ordered_json properties;
  properties["category_id"] = categoryId.toStdString();
  properties["category_name"] = name.toStdString();
  AnalyticsService::instance().trackClick(kBookshelfPage, QStringLiteral("main_category"), properties);
  bloc_->changeCategory(categoryId);
  s = bloc_->loaded();
  if (s == nullptr) return -1;
  for (size_t i = 0; i < s->categories.size(); ++i)
    if (s->categories[i].id == categoryId) return static_cast<int>(i);
  return -1;
}

void BookshelfPageState::bookTapped(BookListModel* model, int row) {
  const Book* book = model ? model->bookAt(row) : nullptr;
  if (book == nullptr) return;
  // The resource click is recorded by the navigator with this page as source.
  ResourceNavigator::navigateToResource(page_, book->author, book->id, book->resourceType, book->title, kBookshelfPage);
}

void BookshelfPageState::subBookTapped(BookListModel* model, int row, int childIndex) {
  const Book* book = model ? model->bookAt(row) : nullptr;
  if (book == nullptr || childIndex < 0 || childIndex >= static_cast<int>(book->children.size())) return;
  Router* router = NavigationService::currentContext();
  if (router == nullptr) return;
  const Book& child = book->children[static_cast<size_t>(childIndex)];
  const AlbumDetailParams params{QString::number(book->id), book->resourceType, book->title, QString::number(child.id)};
  router->push(QStringLiteral("/album-detail"), QVariant::fromValue(params));
}

void BookshelfPageState::searchTapped() {
  AnalyticsService::instance().trackClick(kBookshelfPage, QStringLiteral("search_entry"));
  Router* router = NavigationService::currentContext();
  if (router == nullptr) return;
  router->push(QStringLiteral("/search"), QVariant::fromValue(SearchParams::global()));
}

void BookshelfPageState::bannerTapped(int index) {
  if (!bloc_ || bloc_->loaded() == nullptr) return;
  const auto& banners = bloc_->loaded()->banners;
  if (index < 0 || index >= static_cast<int>(banners.size())) return;
  const BannerItem& banner = banners[static_cast<size_t>(index)];
  LinkNavigator::navigate(page_, banner.linkType, banner.linkValue, banner.title);
}

void BookshelfPageState::categoryMoreTapped() {
  AnalyticsService::instance().trackClick(kBookshelfPage, QStringLiteral("main_category_more"));
}

void BookshelfPageState::subCategoryChosen(const QString& categoryId, const QString& pillId) {
  if (!bloc_) return;
  const bool all = pillId.isEmpty() || pillId == QLatin1String("__all__");
  QString name = all ? QStringLiteral("全部") : pillId;
  if (!all) {
    if (const BookshelfLoadedState* s = bloc_->loaded()) {
      const auto subs = s->subCategoriesCache.find(categoryId);
      if (subs != s->subCategoriesCache.end()) {
        for (const BookSubCategory& sub : subs->second)
          if (sub.id == pillId) name = sub.name;
      }
    }
  }
  nlohmann::ordered_json properties;
  properties["category_id"] = categoryId.toStdString();
  properties["sub_category_id"] = all ? std::string("all") : pillId.toStdString();
  properties["sub_category_name"] = name.toStdString();
  AnalyticsService::instance().trackClick(kBookshelfPage, QStringLiteral("sub_category"), properties);
  bloc_->changeSubCategory(categoryId, all ? QString() : pillId);
}

void BookshelfPageState::subCategoryMoreTapped(const QString& categoryId) {
  nlohmann::ordered_json properties;
  properties["category_id"] = categoryId.toStdString();
  AnalyticsService::instance().trackClick(kBookshelfPage, QStringLiteral("sub_category_more"), properties);
}

}  // namespace lk
