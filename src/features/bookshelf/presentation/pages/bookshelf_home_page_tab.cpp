// The modern layout's bookshelf tab: BookshelfHomePage with one
// BookshelfHomeBloc over the root's configuration repository, a category-page
// loader of its own and the app-wide shelf; both die with the page.
#include "app/main_scaffold/auth_session_change_notifier.h"
#include "app/main_scaffold/main_scaffold_pages.h"
#include "app/main_scaffold/visibility_notifier.h"
#include "features/bookshelf/domain/repositories/bookshelf_repository.h"
#include "features/bookshelf/presentation/pages/bookshelf_home_first_covers.h"
#include "features/bookshelf/presentation/pages/bookshelf_home_page_state.h"
#include "features/my_bookshelf/domain/repositories/my_bookshelf_repository.h"
#include "lanternkit.h"

#include <stdexcept>

namespace lk {

LK_REGISTER_TAB_PAGE(bookshelfHome, "BookshelfHomePage", [](const TabPageContext& context) {
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/bookshelf/presentation/pages/BookshelfHomePage.qml"));
  spec.properties.insert(QStringLiteral("sessionChanges"), QVariant::fromValue<QObject*>(context.sessionChanges));
  spec.properties.insert(QStringLiteral("isVisible"), QVariant::fromValue<QObject*>(context.bookshelfVisible));
  QPointer<VisibilityNotifier> visible(context.bookshelfVisible);
  const auto switchTab = context.switchTab;
  const auto wordBookSelected = context.onWordBookSelected;
  spec.onCreated = [visible, switchTab, wordBookSelected](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (root == nullptr) return;
    std::shared_ptr<BookshelfRepository> bookshelf;
    std::shared_ptr<MyBookshelfRepository> shelf;
    try {
      bookshelf = root->bookshelfRepository();
      shelf = root->myBookshelfRepository();
    } catch (const std::logic_error& e) {
      // Only a root view mounted without the API clients (views tested on
      // their own) gets here: the page stays empty.
      qInfo("bookshelf home: no API client: %s", e.what());
      return;
    }
    auto* bloc = new BookshelfHomeBloc(root->bookshelfHomeConfigRepository(),
                                       std::make_shared<GetBookshelfCategoryPage>(bookshelf), shelf, page);
    BookshelfHomePageState::Callbacks callbacks;
    callbacks.openStudyPlan = [switchTab] {
      if (switchTab) switchTab(TabType::studyPlan);
    };
    callbacks.openVocabulary = [switchTab] {
      if (switchTab) switchTab(TabType::vocabulary);
    };
    callbacks.wordBookSelected = wordBookSelected;
    page->setProperty("pageState",
                      QVariant::fromValue(new BookshelfHomePageState(bloc, page, visible.data(), callbacks)));
    BookshelfHomeFirstCovers::watch(qobject_cast<QQuickItem*>(page), bloc);
  };
  return spec;
})

}  // namespace lk
