#include "app/routes/app_router.h"

#include "app/routes/app_route_table.h"

#include "app/routes/app_orientation_observer.h"
#include "app/routes/main_tab_navigation.h"
#include "core/analytics/analytics_route_observer.h"
#include "core/services/app_host.h"
#include "features/bookshelf/presentation/pages/bookshelf_catalog_params.h"

#include <QDebug>
#include <QQuickWindow>

namespace lk {

namespace {

std::map<QString, AppRouter::PageBuilder>& pageRegistry() {
  static std::map<QString, AppRouter::PageBuilder> registry;
  return registry;
}

AppRouter::Dependencies& deps() {
  static AppRouter::Dependencies dependencies;
  return dependencies;
}

// The process's router with the observers it owns.
struct SharedRouter {
  std::unique_ptr<AnalyticsRouteObserver> analytics;
  std::unique_ptr<AppOrientationObserver> orientation;
  std::unique_ptr<Router> router;
};

SharedRouter& shared() {
  static SharedRouter instance;
  return instance;
}

// The logical size of the window the app shows its router in.
QSizeF windowSize() {
  QQuickWindow* window = AppHost::window();
  return window != nullptr ? QSizeF(window->size()) : QSizeF();
}

bool layoutCustomizationAvailable() {
  return deps().layoutCustomizationAvailable && deps().layoutCustomizationAvailable();
}

enum class Playback { Keep, Stop };

// The router a table belongs to, known once it exists (the not-found page's
// button goes home on it).
using RouterRef = std::shared_ptr<QPointer<Router>>;

PageSpec notFound(const RouterState& state, const RouterRef& owner) {
  PageSpec spec = AppRouter::notFoundPage(state);
  spec.onCreated = [owner](QObject* page) {
    if (*owner) QObject::connect(page, SIGNAL(goHome()), owner->data(), SLOT(goInitial()));
  };
  return spec;
}

// A table row with a page: the registered builder, in the row's transition.
RouteDefinition pageRoute(const RouterRef& owner, const QString& path, const QString& name,
                          RouteTransition transition, Playback playback = Playback::Keep) {
  RouteDefinition route;
  route.path = path;
  route.name = name;
  route.builder = [owner, name, transition, playback](const RouterState& state) {
    if (playback == Playback::Stop && deps().stopGlobalPlayback) deps().stopGlobalPlayback();
    std::optional<PageSpec> page;
    auto it = pageRegistry().find(name);
    if (it != pageRegistry().end() && it->second) page = it->second(state);
    PageSpec spec = page ? *page : notFound(state, owner);
    if (page) spec.transition = transition;
    return spec;
  };
  return route;
}

// A tab alias: its query and extra are dropped.
RouteDefinition aliasRoute(const QString& path, const QString& name, TabType tab) {
  RouteDefinition route;
  route.path = path;
  route.name = name;
  route.redirect = [tab](const RouterState&) { return std::optional<QString>(MainTabNavigation::locationFor(tab)); };
  return route;
}

std::optional<QString> settingsRedirect(const RouterState& state) {
  if (!layoutCustomizationAvailable()) return MainTabNavigation::locationFor(TabType::profile);
  if (state.hasQuery(QStringLiteral("tab"))) return std::nullopt;
  QUrl uri = state.uri;
  QUrlQuery query(uri);
  query.addQueryItem(QStringLiteral("tab"), tabName(TabType::profile));
  uri.setQuery(query);
  return RouterState{uri, {}, {}, {}}.location();
}

template <typename T>
bool extraIs(const RouterState& state) {
  return state.extra.isValid() && state.extra.metaType() == QMetaType::fromType<T>();
}

std::vector<RouteDefinition> routeTable(const RouterRef& owner) {
  using T = RouteTransition;
  RouteDefinition home = pageRoute(owner, QStringLiteral("/"), QStringLiteral("home"), T::Standard);
  RouteDefinition settings = pageRoute(owner, QStringLiteral("system-settings"), QStringLiteral("settings"), T::Modal);
  settings.redirect = settingsRedirect;
  home.routes.push_back(settings);

  RouteDefinition catalog = pageRoute(owner, QStringLiteral("/bookshelf-catalog"), QStringLiteral("bookshelf-catalog"),
                                      T::SlideFromRight);
  catalog.redirect = [](const RouterState& state) -> std::optional<QString> {
    if (extraIs<BookshelfCatalogParams>(state)) return std::nullopt;
    return QStringLiteral("/");
  };

  auto slide = [&owner](const char* path, const char* name, Playback playback = Playback::Keep) {
    return pageRoute(owner, QString::fromLatin1(path), QString::fromLatin1(name), RouteTransition::SlideFromRight, playback);
  };
  auto bottom = [&owner](const char* path, const char* name) {
    return pageRoute(owner, QString::fromLatin1(path), QString::fromLatin1(name), RouteTransition::BottomPage);
  };

  return {
      home,
      aliasRoute(QStringLiteral("/profile"), QStringLiteral("profile"), TabType::profile),
      aliasRoute(QStringLiteral("/study-plan"), QStringLiteral("study-plan"), TabType::studyPlan),
      aliasRoute(QStringLiteral("/study-circle"), QStringLiteral("study-circle"), TabType::studyCircle),
      aliasRoute(QStringLiteral("/my-bookshelf"), QStringLiteral("my-bookshelf"), TabType::myBookshelf),
      aliasRoute(QStringLiteral("/vocabulary"), QStringLiteral("vocabulary"), TabType::vocabulary),
      bottom("/login", "login"),
      bottom("/membership-purchase", "membership-purchase"),
      slide("/search", "search"),
      slide("/word-notebook", "word-notebook"),
      slide("/word-book-select", "word-book-select"),
      slide("/word-book-search", "word-book-search"),
      slide("/word-learning", "word-learning"),
      slide("/free-practice-word-selection", "free-practice-word-selection"),
      slide("/free-practice-list-review", "free-practice-list-review", Playback::Stop),
      slide("/free-practice-completion", "free-practice-completion"),
      slide("/free-practice-dictation", "free-practice-dictation", Playback::Stop),
      slide("/free-practice-portable-listening", "free-practice-portable-listening", Playback::Stop),
      slide("/free-practice-follow-compare", "free-practice-follow-compare", Playback::Stop),
      slide("/free-practice-choice", "free-practice-choice", Playback::Stop),
      slide("/free-practice-spelling", "free-practice-spelling", Playback::Stop),
      slide("/search-result", "search-result"),
      slide("/picture-library", "picture-library"),
      catalog,
      slide("/category-detail", "category-detail"),
      slide("/album-detail", "album-detail"),
      bottom("/audio-player", "audio-player"),
      bottom("/video-player", "video-player"),
      slide("/study-plan-detail", "study-plan-detail"),
      slide("/create-study-plan", "create-study-plan"),
      slide("/daily-tasks", "daily-tasks"),
      slide("/album-select", "album-select"),
      slide("/selectable-album-search", "selectable-album-search"),
      slide("/group-albums", "group-albums"),
      // The reader stops playback in its own builder (video first, then audio).
      pageRoute(owner, QStringLiteral("/reading"), QStringLiteral("book-reader"), RouteTransition::SlideFromBottom),
      slide("/pdf-viewer", "pdf-viewer"),
  };
}

}  // namespace

QStringList appRouteLocations() {
  QStringList out;
  const std::vector<RouteDefinition> table = routeTable(std::make_shared<QPointer<Router>>());
  for (const RouteDefinition& route : table) {
    out << route.path;
    for (const RouteDefinition& child : route.routes)
      out << (route.path.endsWith(QLatin1Char('/')) ? route.path : route.path + QLatin1Char('/')) + child.path;
  }
  return out;
}

AppRouter::PageBuilder registeredRoutePage(const QString& routeName) {
  const auto it = pageRegistry().find(routeName);
  return it != pageRegistry().end() ? it->second : AppRouter::PageBuilder();
}

std::unique_ptr<Router> AppRouter::createRouter() {
  auto owner = std::make_shared<QPointer<Router>>();
  Router::Config config;
  config.routes = routeTable(owner);
  config.redirectLimit = kRedirectLimit;
  config.errorBuilder = [owner](const RouterState& state) { return notFound(state, owner); };
  config.onEnter = [](const RouterState& target, const Router& router) {
    if (target.path() != QLatin1String("/system-settings")) return true;
    return layoutCustomizationAvailable() || router.matches().empty();
  };
  auto router = std::make_unique<Router>(std::move(config));
  *owner = router.get();
  return router;
}

Router& AppRouter::router() {
  SharedRouter& s = shared();
  if (!s.router) {
    s.router = createRouter();
    s.analytics = std::make_unique<AnalyticsRouteObserver>();
    s.orientation = std::make_unique<AppOrientationObserver>(windowSize);
    s.router->addObserver(s.analytics.get());
    s.router->addObserver(s.orientation.get());
  }
  return *s.router;
}

AppOrientationObserver& AppRouter::orientationObserver() {
  router();
  return *shared().orientation;
}

AppOrientationObserver* AppRouter::orientationObserverOf(const Router* router) {
  const SharedRouter& s = shared();
  return router != nullptr && s.router.get() == router ? s.orientation.get() : nullptr;
}

void AppRouter::setDependencies(Dependencies dependencies) { deps() = std::move(dependencies); }
const AppRouter::Dependencies& AppRouter::dependencies() { return deps(); }

void AppRouter::registerPage(const QString& routeName, PageBuilder builder) {
  pageRegistry()[routeName] = std::move(builder);
}

bool AppRouter::servesLocation(const QString& location) {
  const Router::Resolution resolution = router().resolve(location, {});
  if (resolution.chain.empty() || resolution.redirectLoop) return false;
  const RouteDefinition* leaf = resolution.chain.back().first;
  if (leaf == nullptr) return false;
  const auto it = pageRegistry().find(leaf->name);
  return it != pageRegistry().end() && it->second;
}

PageSpec AppRouter::notFoundPage(const RouterState& state) {
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/app/routes/NotFoundPage.qml"));
  spec.properties.insert(QStringLiteral("location"), state.location());
  spec.transition = RouteTransition::SlideFromRight;
  return spec;
}

void AppRouter::resetForTesting() {
  SharedRouter& s = shared();
  s.router.reset();
  s.orientation.reset();
  s.analytics.reset();
}

}  // namespace lk
