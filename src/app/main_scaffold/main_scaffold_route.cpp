// The page of the route "/" (named "home"): the main scaffold on the tab the
// query names. Beneath the settings modal ("/system-settings") the tab is the
// query's, or the profile tab when it names none.
#include "app/main_scaffold/main_scaffold_state.h"
#include "app/routes/app_router.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "features/vocabulary/presentation/bloc/vocabulary_bloc.h"
#include "lanternkit.h"

namespace lk {

namespace {

TabType homeTab(const RouterState& state) {
  const QString key = QStringLiteral("tab");
  std::optional<QString> value;
  if (state.path() == QLatin1String("/system-settings"))
    value = state.hasQuery(key) ? state.queryParameter(key) : tabName(TabType::profile);
  else if (state.hasQuery(key))
    value = state.queryParameter(key);
  return MainTabNavigation::fromQuery(value);
}

}  // namespace

LK_REGISTER_ROUTE_PAGE(home, "home", [](const RouterState& state) -> std::optional<PageSpec> {
  Lanternkit* root = Lanternkit::current();
  if (root == nullptr) return std::nullopt;
  const TabType tab = homeTab(state);
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/app/main_scaffold/MainScaffold.qml"));
  spec.properties.insert(QStringLiteral("tab"), tabName(tab));
  QPointer<Lanternkit> scope(root);
  spec.onCreated = [scope, tab](QObject* page) {
    if (!scope) return;
    MainScaffoldState::Dependencies deps;
    deps.activeLayout = scope->bookshelfLayoutRepository()->activeLayout();
    deps.router = scope->router();
    deps.musicPlayer = &scope->musicPlayerBloc();
    deps.videoPlayer = &scope->videoPlayerBloc();
    deps.vocabulary = [scope]() -> VocabularyBloc* { return scope ? &scope->vocabularyBloc() : nullptr; };
    auto* state = new MainScaffoldState(tab, std::move(deps), page);
    state->setRouteOfPage(page);
    page->setProperty("scaffold", QVariant::fromValue(state));
  };
  return spec;
})

}  // namespace lk
