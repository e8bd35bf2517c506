// The page builders of the bookshelf's browse routes: "/category-detail",
// "/album-detail", "/bookshelf-catalog" and "/picture-library". Each builds
// its page's controller (and the clients it needs) when the page is made,
// parented to the page, and sends the first event where the page does not.
#include "app/routes/app_router.h"
#include "core/network/dio_client.h"
#include "features/bookshelf/data/repositories/bookshelf_repository_impl.h"
#include "features/bookshelf/presentation/pages/album_detail_page_state.h"
#include "features/bookshelf/presentation/pages/album_detail_params.h"
#include "features/bookshelf/presentation/pages/bookshelf_catalog_page_state.h"
#include "features/bookshelf/presentation/pages/category_detail_page_state.h"
#include "features/bookshelf/presentation/pages/category_detail_params.h"
#include "features/bookshelf/presentation/pages/picture_library_page_state.h"
#include "features/bookshelf/presentation/pages/picture_library_params.h"
#include "features/my_bookshelf/data/repositories/my_bookshelf_repository_impl.h"
#include "lanternkit.h"

#include <QDebug>

#include <stdexcept>

namespace lk {

namespace {

QUrl browsePage(const char* name) {
  return QUrl(QStringLiteral("qrc:/Tavikora/features/bookshelf/presentation/pages/") + QString::fromLatin1(name) +
              QStringLiteral(".qml"));
}

// A bookshelf repository of the page's own over the shared API client; none
// when the app has no API client (a view shown on its own).
std::shared_ptr<BookshelfRepository> newBookshelfStack() {
  try {
    return std::make_shared<BookshelfRepositoryImpl>(BookshelfApi(DioClient::dio()));
  } catch (const std::logic_error& e) {
    qInfo("browse page: no API client: %s", e.what());
    return nullptr;
  }
}

template <typename T>
std::optional<T> browseExtra(const RouterState& state) {
  if (!state.extra.isValid() || state.extra.metaType() != QMetaType::fromType<T>()) return std::nullopt;
  return state.extra.value<T>();
}

}  // namespace

LK_REGISTER_ROUTE_PAGE(category_detail, "category-detail", [](const RouterState& state) -> std::optional<PageSpec> {
  const auto params = browseExtra<CategoryDetailParams>(state);
  if (!params) return std::nullopt;
  PageSpec spec;
  spec.component = browsePage("CategoryDetailPage");
  spec.onCreated = [params = *params](QObject* page) {
    auto repository = newBookshelfStack();
    if (!repository) return;
    auto* bloc = new CategoryDetailBloc(GetCategoryDetailUseCase(repository), params.subCategoryCode, page);
    bloc->load(params.resourceType);
    page->setProperty("pageState", QVariant::fromValue(new CategoryDetailPageState(bloc, params.resourceType, page)));
  };
  return spec;
})

LK_REGISTER_ROUTE_PAGE(album_detail, "album-detail", [](const RouterState& state) -> std::optional<PageSpec> {
  const auto params = browseExtra<AlbumDetailParams>(state);
  if (!params) return std::nullopt;
  PageSpec spec;
  spec.component = browsePage("AlbumDetailPage");
  spec.onCreated = [params = *params](QObject* page) {
    auto repository = newBookshelfStack();
    if (!repository) return;
    auto shelf = std::make_shared<MyBookshelfRepositoryImpl>(MyBookshelfApi(DioClient::dio()));
    auto* bloc = new AlbumDetailBloc(params.albumName, shelf, GetAlbumBooksUseCase(repository),
                                     GetResourceInfoUseCase(repository), page);
    QObject::connect(page, &QObject::destroyed, bloc, [bloc] { bloc->close(); });
    bloc->add(LoadAlbumDetailEvent{params.resourceId, params.resourceType, params.initialSubAlbumId});
    page->setProperty("pageState", QVariant::fromValue(new AlbumDetailPageState(bloc, page)));
  };
  return spec;
})

LK_REGISTER_ROUTE_PAGE(bookshelf_catalog, "bookshelf-catalog", [](const RouterState& state) -> std::optional<PageSpec> {
  const auto params = browseExtra<BookshelfCatalogParams>(state);
  if (!params) return std::nullopt;
  PageSpec spec;
  spec.component = browsePage("BookshelfCatalogPage");
  spec.onCreated = [params = *params](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (root == nullptr) return;
    std::shared_ptr<BookshelfRepository> repository;
    try {
      repository = root->bookshelfRepository();
    } catch (const std::logic_error& e) {
      qInfo("catalog page: no API client: %s", e.what());
      return;
    }
    auto* bloc = new BookshelfCatalogBloc(std::make_shared<GetBookshelfCategoryPage>(repository), params.resourceType,
                                          params.subCategoryCode, page);
    bloc->load(false);
    page->setProperty("pageState", QVariant::fromValue(new BookshelfCatalogPageState(bloc, params, page)));
  };
  return spec;
})

LK_REGISTER_ROUTE_PAGE(picture_library, "picture-library", [](const RouterState& state) -> std::optional<PageSpec> {
  const PictureLibraryParams params = browseExtra<PictureLibraryParams>(state).value_or(PictureLibraryParams{});
  PageSpec spec;
  spec.component = browsePage("PictureLibraryPage");
  spec.onCreated = [params](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (root == nullptr) return;
    std::shared_ptr<BookshelfRepository> repository;
    std::shared_ptr<MyBookshelfRepository> shelf;
    try {
      repository = root->bookshelfRepository();
      shelf = root->myBookshelfRepository();
    } catch (const std::logic_error& e) {
      qInfo("picture library: no API client: %s", e.what());
      return;
    }
    auto* bloc = new PictureLibraryBloc(PictureLibraryBookshelfUseCases(shelf), GetAlbumBooksUseCase(repository),
                                        GetPictureLibraryCatalogUseCase(repository), GetResourceInfoUseCase(repository),
                                        params.resourceType, page);
    page->setProperty("pageState", QVariant::fromValue(new PictureLibraryPageState(bloc, page)));
  };
  return spec;
})

}  // namespace lk
