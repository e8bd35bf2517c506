// The page of "/audio-player": the page state over the app-wide controller,
// opening the recent-listening queue when the extra asks for it.
#include "app/routes/app_router.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/media_player/presentation/music_player_page_params.h"
#include "features/media_player/presentation/pages/music_player_page/music_player_page_state.h"
#include "lanternkit.h"

namespace lk {

namespace {

PageSpec musicPlayerPage(const RouterState& state) {
  const bool openRecent = state.extra.metaType() == QMetaType::fromType<MusicPlayerPageParams>() &&
                          state.extra.value<MusicPlayerPageParams>().openRecentListening;
  PageSpec spec;
  spec.component = MusicPlayerPageState::kPageComponent;
  spec.onCreated = [openRecent](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (!root) return;
    auto* pageState = new MusicPlayerPageState(page, root->router(), &root->musicPlayerBloc(), openRecent);
    page->setProperty("pageState", QVariant::fromValue(pageState));
  };
  return spec;
}

}  // namespace

}  // namespace lk

LK_REGISTER_ROUTE_PAGE(music_player, "audio-player",
                       [](const ::lk::RouterState& state) -> std::optional<::lk::PageSpec> {
                         return ::lk::musicPlayerPage(state);
                       })
