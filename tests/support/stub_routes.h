#pragma once
// Routes whose pages are bare placeholders, for tests that need a router but
// no real pages.
#include "platform/router/router.h"

namespace lk::test {

inline PageSpec stubPage(const QString& name) { return PageSpec{QUrl("qrc:/" + name + ".qml"), {}, {}, {}}; }

inline RouteDefinition stubRoute(const QString& path) {
  return RouteDefinition{path, path, {}, [path](const RouterState&) { return stubPage(path); }, {}};
}

}  // namespace lk::test
