// The classic layout's resources tab: BookshelfPage over the one BookshelfBloc
// of the home route, made on the page's first showing and kept by the
// scaffold (so the loaded categories survive tab switches).
#include "app/main_scaffold/auth_session_change_notifier.h"
#include "app/main_scaffold/main_scaffold_pages.h"
#include "app/main_scaffold/visibility_notifier.h"
#include "features/bookshelf/domain/repositories/bookshelf_repository.h"
#include "features/bookshelf/presentation/pages/bookshelf_page_state.h"
#include "lanternkit.h"

namespace lk {

namespace {

BookshelfBloc* bookshelfBlocOfRoute(QObject* scope) {
  if (scope == nullptr) return nullptr;
  if (auto* existing = scope->findChild<BookshelfBloc*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
  Lanternkit* root = Lanternkit::current();
  if (root == nullptr) return nullptr;
  // The route's own repository, as the route builds it.
  auto repository = root->bookshelfRepository();
  return new BookshelfBloc(GetBannersUseCase(repository), GetBannersCacheUseCase(repository),
                           GetCategoryDetailUseCase(repository), scope);
}

}  // namespace

LK_REGISTER_TAB_PAGE(classicBookshelf, "BookshelfPage", [](const TabPageContext& context) {
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/bookshelf/presentation/pages/BookshelfPage.qml"));
  spec.properties.insert(QStringLiteral("sessionChanges"), QVariant::fromValue<QObject*>(context.sessionChanges));
  spec.properties.insert(QStringLiteral("isVisible"), QVariant::fromValue<QObject*>(context.bookshelfVisible));
  QPointer<QObject> scope(context.scaffold);
  spec.onCreated = [scope](QObject* page) {
    BookshelfBloc* bloc = bookshelfBlocOfRoute(scope);
    if (bloc == nullptr) return;
    page->setProperty("pageState", QVariant::fromValue(new BookshelfPageState(bloc, page)));
  };
  return spec;
})

}  // namespace lk
