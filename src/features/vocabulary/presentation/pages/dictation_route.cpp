// "/free-practice-dictation" (the route table stops app-wide playback first): a
// new dictation controller over the prepared session and the chosen settings,
// the app's settings store and word details; controller and page logic are
// children of the page, so leaving the page closes the controller.
#include "app/routes/app_router.h"
#include "core/network/navigation_service.h"
#include "features/vocabulary/presentation/pages/dictation_page_state.h"
#include "lanternkit.h"

namespace lk {

namespace {

std::optional<PageSpec> dictationPage(const RouterState& state) {
  if (!state.extra.canConvert<FreePracticeDictationParams>()) return std::nullopt;
  const FreePracticeDictationParams params = state.extra.value<FreePracticeDictationParams>();
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/pages/DictationPage.qml"));
  spec.onCreated = [params](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (!root) return;
    auto* bloc = new DictationBloc(params, root->dictationSettingsRepository(), root->wordDetailRepository(), {}, page);
    auto* pageState = new DictationPageState(bloc, page, NavigationService::currentContext());
    page->setProperty("pageState", QVariant::fromValue(pageState));
  };
  return spec;
}

}  // namespace

LK_REGISTER_ROUTE_PAGE(free_practice_dictation, "free-practice-dictation", dictationPage)

}  // namespace lk
