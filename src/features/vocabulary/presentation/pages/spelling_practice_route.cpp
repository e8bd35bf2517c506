// "/free-practice-spelling" (the route table stops app-wide playback first): a
// new spelling controller over the session of the word selection page or of
// word learning; controller and page logic are children of the page, so
// leaving the page closes the controller.
#include "app/routes/app_router.h"
#include "core/network/navigation_service.h"
#include "features/vocabulary/presentation/pages/spelling_practice_page_state.h"
#include "lanternkit.h"

namespace lk {

namespace {

std::optional<PageSpec> spellingPracticePage(const RouterState& state) {
  if (!state.extra.canConvert<FreePracticeSessionParams>()) return std::nullopt;
  const FreePracticeSessionParams session = state.extra.value<FreePracticeSessionParams>();
  PageSpec spec;
  spec.component =
      QUrl(QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/pages/SpellingPracticePage.qml"));
  spec.onCreated = [session](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (!root) return;
    auto* bloc = new SpellingPracticeBloc(session, root->wordDetailRepository(), {}, page);
    auto* pageState = new SpellingPracticePageState(bloc, page, NavigationService::currentContext());
    page->setProperty("pageState", QVariant::fromValue(pageState));
  };
  return spec;
}

}  // namespace

LK_REGISTER_ROUTE_PAGE(free_practice_spelling, "free-practice-spelling", spellingPracticePage)

}  // namespace lk
