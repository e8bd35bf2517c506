// "/free-practice-choice" (the route table stops app-wide playback first): a
// new choice controller over the prepared session; controller and page logic
// are children of the page, so leaving the page closes the controller.
#include "app/routes/app_router.h"
#include "core/network/navigation_service.h"
#include "features/vocabulary/presentation/pages/choice_practice_page_state.h"
#include "lanternkit.h"

namespace lk {

namespace {

std::optional<PageSpec> choicePracticePage(const RouterState& state) {
  if (!state.extra.canConvert<FreePracticeSessionParams>()) return std::nullopt;
  const FreePracticeSessionParams session = state.extra.value<FreePracticeSessionParams>();
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/pages/ChoicePracticePage.qml"));
  spec.onCreated = [session](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (!root) return;
    auto* bloc = new ChoicePracticeBloc(session, root->wordDetailRepository(), {}, {}, {}, page);
    auto* pageState = new ChoicePracticePageState(bloc, page, NavigationService::currentContext());
    page->setProperty("pageState", QVariant::fromValue(pageState));
  };
  return spec;
}

}  // namespace

LK_REGISTER_ROUTE_PAGE(free_practice_choice, "free-practice-choice", choicePracticePage)

}  // namespace lk
