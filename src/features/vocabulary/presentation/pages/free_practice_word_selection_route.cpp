// "/free-practice-word-selection": a new controller for every visit, from the
// route's FreePracticeWordSelectionParams and the root's repositories; the
// controller and the page's own logic are children of the page.
#include "app/routes/app_router.h"
#include "core/network/navigation_service.h"
#include "features/vocabulary/presentation/pages/free_practice_word_selection_page_state.h"
#include "lanternkit.h"

namespace lk {

namespace {

std::optional<PageSpec> freePracticeWordSelectionPage(const RouterState& state) {
  if (!state.extra.canConvert<FreePracticeWordSelectionParams>()) return std::nullopt;
  const FreePracticeWordSelectionParams params = state.extra.value<FreePracticeWordSelectionParams>();
  PageSpec spec;
  spec.component =
      QUrl(QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/pages/FreePracticeWordSelectionPage.qml"));
  spec.onCreated = [params](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (!root) return;
    auto* bloc = new FreePracticeWordSelectionBloc(root->wordStudyRepository(), root->wordSelectionRepository(),
                                                   root->wordDetailRepository(), params,
                                                   root->dictationSettingsRepository(), {}, page);
    auto* pageState = new FreePracticeWordSelectionPageState(bloc, page, NavigationService::currentContext());
    page->setProperty("pageState", QVariant::fromValue(pageState));
  };
  return spec;
}

}  // namespace

LK_REGISTER_ROUTE_PAGE(free_practice_word_selection, "free-practice-word-selection", freePracticeWordSelectionPage)

}  // namespace lk
