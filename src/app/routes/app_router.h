#pragma once
// The app's route table: every path, its name, its redirect and its page. Each
// feature registers the builder of its own pages by route name
// (LK_REGISTER_ROUTE_PAGE); a route whose page is not registered, or whose
// builder refuses the extra it was given, shows the not-found page.
#include "platform/router/router.h"

#include <QString>

#include <functional>
#include <map>

namespace lk {

class AppOrientationObserver;

class AppRouter {
 public:
  // What the table needs from the rest of the app, wired by the root view.
  struct Dependencies {
    // Whether the bookshelf layout may be customised (the settings route).
    std::function<bool()> layoutCustomizationAvailable;
    // Stops the app-wide audio, then video playback (practice routes).
    std::function<void()> stopGlobalPlayback;
  };

  // A page builder: a page, or nothing when the route's input is unusable.
  using PageBuilder = std::function<std::optional<PageSpec>(const RouterState&)>;

  // The router, created on first access and kept for the process, with its
  // observers in this order: analytics, then (subscribed by the main scaffold
  // itself) the scaffold's route awareness, then the orientation observer.
  static Router& router();
  // The orientation observer of that router, for pages that ask for orientations.
  static AppOrientationObserver& orientationObserver();
  // That observer when `router` is the app's router, else null (creates nothing).
  static AppOrientationObserver* orientationObserverOf(const Router* router);
  static void setDependencies(Dependencies dependencies);
  static const Dependencies& dependencies();

  // A new router over the table (tests build their own).
  static std::unique_ptr<Router> createRouter();
  static void registerPage(const QString& routeName, PageBuilder builder);
  static PageSpec notFoundPage(const RouterState& state);
  // Whether the location leads (through its redirects) to a route whose page
  // the app builds; false where only the not-found page would show.
  static bool servesLocation(const QString& location);
  // Drops the process-wide router (tests only).
  static void resetForTesting();

  static constexpr int kRedirectLimit = 5;
};

// Registers a feature's page builder at load time, e.g.
//   LK_REGISTER_ROUTE_PAGE(login, "login", [](const RouterState&) { ... });
#define LK_REGISTER_ROUTE_PAGE(id, routeName, ...)                                   \
  namespace {                                                                         \
  const bool lk_route_page_registered_##id = [] {                                     \
    ::lk::AppRouter::registerPage(QStringLiteral(routeName), __VA_ARGS__);           \
    return true;                                                                      \
  }();                                                                                \
  }

}  // namespace lk
