// "/free-practice-follow-compare" (the route table stops app-wide playback
// first): an evaluation repository of this visit alone (its own API client
// over the shared HTTP client, WebSocket client and recorder) and the
// controller that owns it; controller and page logic are children of the page,
// so leaving the page closes the controller, which deletes the recordings.
#include "app/routes/app_router.h"
#include "core/network/dio_client.h"
#include "core/network/navigation_service.h"
#include "features/vocabulary/presentation/pages/follow_compare_page_state.h"
#include "lanternkit.h"

namespace lk {

namespace {

std::optional<PageSpec> followComparePage(const RouterState& state) {
  if (!state.extra.canConvert<FreePracticeSessionParams>()) return std::nullopt;
  const FreePracticeSessionParams session = state.extra.value<FreePracticeSessionParams>();
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/pages/FollowComparePage.qml"));
  spec.onCreated = [session](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (!root) return;
    std::shared_ptr<ReadingAudioRecorderService> recorder = ReadingAudioRecorderService::create();
    auto repository = std::make_shared<IseAssessmentRepositoryImpl>(
        ReadingIseApi(DioClient::dio()), std::make_shared<IseWebSocketClient>(), recorder);
    auto* bloc = new FollowCompareBloc(session, repository, root->followCompareSettingsRepository(),
                                       root->wordDetailRepository(), {}, page);
    auto* pageState = new FollowComparePageState(bloc, page, NavigationService::currentContext());
    page->setProperty("pageState", QVariant::fromValue(pageState));
  };
  return spec;
}

}  // namespace

LK_REGISTER_ROUTE_PAGE(free_practice_follow_compare, "free-practice-follow-compare", followComparePage)

}  // namespace lk
