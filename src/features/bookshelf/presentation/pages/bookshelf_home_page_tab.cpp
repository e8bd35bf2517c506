// The modern layout's bookshelf tab: BookshelfHomePage with one
// BookshelfHomeBloc over the root's configuration repository, a category-page
// loader of its own and the app-wide shelf; both die with the page.
#include "app/main_scaffold/auth_session_change_notifier.h"
#include "app/main_scaffold/main_scaffold_pages.h"
#include "app/main_scaffold/visibility_notifier.h"
#include "features/bookshelf/domain/repositories/bookshelf_repository.h"
#include "features/bookshelf/presentation/pages/bookshelf_home_page_state.h"
#include "lanternkit.h"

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
    auto* bloc = new BookshelfHomeBloc(root->bookshelfHomeConfigRepository(),
                                       std::make_shared<GetBookshelfCategoryPage>(root->bookshelfRepository()),
                                       root->myBookshelfRepository(), page);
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
  };
  return spec;
})

}  // namespace lk
