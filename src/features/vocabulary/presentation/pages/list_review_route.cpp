// "/free-practice-list-review" (the route table stops app-wide playback
// first): a new list review controller over the prepared session, started at
// once (the round's clock runs from here); controller and page logic are
// children of the page, so leaving the page closes the controller.
#include "app/routes/app_router.h"
#include "core/network/navigation_service.h"
#include "features/vocabulary/presentation/pages/list_review_page_state.h"
#include "lanternkit.h"

namespace lk {

namespace {

std::optional<PageSpec> listReviewPage(const RouterState& state) {
  if (!state.extra.canConvert<FreePracticeSessionParams>()) return std::nullopt;
  const FreePracticeSessionParams session = state.extra.value<FreePracticeSessionParams>();
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/pages/ListReviewPage.qml"));
  spec.onCreated = [session](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (!root) return;
    auto* bloc = new ListReviewBloc(session, root->wordDetailRepository(), {}, page);
    bloc->add(ListReviewStartedEvent{});
    auto* pageState = new ListReviewPageState(bloc, page, NavigationService::currentContext());
    page->setProperty("pageState", QVariant::fromValue(pageState));
  };
  return spec;
}

}  // namespace

LK_REGISTER_ROUTE_PAGE(free_practice_list_review, "free-practice-list-review", listReviewPage)

}  // namespace lk
