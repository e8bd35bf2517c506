// The "/word-learning" route: a new session controller for every visit, from
// the route's WordLearningParams and the root's word repositories, started at
// once; the controller and the page's own logic are children of the page.
#include "app/routes/app_router.h"
#include "core/network/navigation_service.h"
#include "features/vocabulary/presentation/pages/word_learning_page_state.h"
#include "lanternkit.h"

namespace lk {

namespace {

std::optional<PageSpec> wordLearningPage(const RouterState& state) {
  if (!state.extra.canConvert<WordLearningParams>()) return std::nullopt;
  const WordLearningParams params = state.extra.value<WordLearningParams>();
  PageSpec spec;
  spec.component =
      QUrl(QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/pages/WordLearningPage.qml"));
  spec.onCreated = [params](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (!root) return;
    auto* bloc = new WordLearningBloc(root->wordStudyRepository(), params, root->wordDetailRepository(), {}, page);
    bloc->add(WordLearningStartedEvent{});
    auto* pageState = new WordLearningPageState(page, NavigationService::currentContext(), bloc);
    page->setProperty("pageState", QVariant::fromValue(pageState));
  };
  return spec;
}

}  // namespace

LK_REGISTER_ROUTE_PAGE(word_learning, "word-learning", wordLearningPage)

}  // namespace lk
