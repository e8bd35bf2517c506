#include "tests/support/fake_service/fake_route_table.h"

#include <string>

namespace lk::test {

namespace {
// Function-local so that registrars in other files may run first.
std::map<std::string, FakeRouteModule>& modules() {
  static std::map<std::string, FakeRouteModule> m;
  return m;
}
}  // namespace

FakeRouteModuleRegistrar::FakeRouteModuleRegistrar(const char* name, FakeRouteModule module) {
  modules()[name] = module;
}

void FakeRouteTable::add(const QString& method, const QString& path, FakeHandler handler) {
  addAsync(method, path, [handler = std::move(handler)](const FakeRequest& request, FakeResponder respond) {
    respond(handler(request));
  });
}

void FakeRouteTable::addAsync(const QString& method, const QString& path, FakeAsyncHandler handler) {
  routes_[{method.toUpper(), path}] = std::move(handler);
}

void FakeRouteTable::remove(const QString& method, const QString& path) { routes_.erase({method.toUpper(), path}); }

const FakeAsyncHandler* FakeRouteTable::find(const QString& method, const QString& path) const {
  const QString m = method.toUpper();
  if (m == u"HEAD") {
    // HEAD answers like GET (the connection drops the body) unless a route says otherwise.
    if (const auto it = routes_.find({m, path}); it != routes_.end()) return &it->second;
    return find(QStringLiteral("GET"), path);
  }
  for (const QString& candidate : {m, QStringLiteral("*")}) {
    const auto it = routes_.find({candidate, path});
    if (it != routes_.end()) return &it->second;
  }
  const FakeAsyncHandler* best = nullptr;
  qsizetype bestLength = -1;
  for (const auto& [key, handler] : routes_) {
    const auto& [routeMethod, routePath] = key;
    if (!routePath.endsWith(QStringLiteral("/*"))) continue;
    if (routeMethod != m && routeMethod != u"*") continue;
    const QString prefix = routePath.chopped(1);  // keeps the slash
    if (!path.startsWith(prefix)) continue;
    const qsizetype length = prefix.size() * 2 + (routeMethod == m ? 1 : 0);
    if (length > bestLength) {
      best = &handler;
      bestLength = length;
    }
  }
  return best;
}

FakeRouteTable FakeRouteTable::defaults() {
  FakeRouteTable table;
  for (const auto& [name, module] : modules()) module(table);
  return table;
}

}  // namespace lk::test
