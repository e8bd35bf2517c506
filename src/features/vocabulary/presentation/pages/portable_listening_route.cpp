// "/free-practice-portable-listening" (the route table stops app-wide playback
// first): a playback service over the app's audio engine and the controller
// that owns it; controller and page logic are children of the page, so
// leaving the page closes the controller, which gives the engine back.
#include "app/routes/app_router.h"
#include "core/network/navigation_service.h"
#include "features/vocabulary/presentation/pages/portable_listening_page_state.h"
#include "lanternkit.h"

namespace lk {

namespace {

std::optional<PageSpec> portableListeningPage(const RouterState& state) {
  if (!state.extra.canConvert<FreePracticeSessionParams>()) return std::nullopt;
  const FreePracticeSessionParams session = state.extra.value<FreePracticeSessionParams>();
  PageSpec spec;
  spec.component =
      QUrl(QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/pages/PortableListeningPage.qml"));
  spec.onCreated = [session](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (!root) return;
    auto playback = std::make_shared<PortableListeningPlaybackServiceImpl>(root->audioPlayerHandler());
    auto* bloc = new PortableListeningBloc(session, root->portableListeningSettingsRepository(), playback,
                                           root->wordDetailRepository(), page);
    auto* pageState = new PortableListeningPageState(bloc, page, NavigationService::currentContext());
    page->setProperty("pageState", QVariant::fromValue(pageState));
  };
  return spec;
}

}  // namespace

LK_REGISTER_ROUTE_PAGE(free_practice_portable_listening, "free-practice-portable-listening", portableListeningPage)

}  // namespace lk
