#pragma once
// Routes of the fake service: method + path -> handler. A path ending in "/*"
// matches everything under it; the method "*" matches any method.
//
// Each area adds its default endpoints in its own file under routes/:
//
//   // tests/support/fake_service/routes/bookshelf_routes.cpp
//   #include "tests/support/fake_service/fake_route_table.h"
//   LK_FAKE_ROUTES(bookshelf) {
//     routes.get("/v2/resource/list", [](const lk::test::FakeRequest& request) {
//       return lk::test::FakeResponse::ok({{"page", request.queryValue("page").toInt()}});
//     });
//   }
//
// Every FakeService starts with the routes of all modules; a test replaces one
// with FakeService::overrideRoute.
#include "tests/support/fake_service/fake_request.h"
#include "tests/support/fake_service/fake_response.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace lk::test {

using FakeHandler = std::function<FakeResponse(const FakeRequest&)>;
// Answers later: call the responder once, when ready (it is safe to call after
// the client went away).
using FakeResponder = std::function<void(FakeResponse)>;
using FakeAsyncHandler = std::function<void(const FakeRequest&, FakeResponder)>;

class FakeRouteTable {
 public:
  void add(const QString& method, const QString& path, FakeHandler handler);
  void addAsync(const QString& method, const QString& path, FakeAsyncHandler handler);
  void get(const QString& path, FakeHandler handler) { add(QStringLiteral("GET"), path, std::move(handler)); }
  void post(const QString& path, FakeHandler handler) { add(QStringLiteral("POST"), path, std::move(handler)); }
  void any(const QString& path, FakeHandler handler) { add(QStringLiteral("*"), path, std::move(handler)); }
  void remove(const QString& method, const QString& path);

  // Exact routes first, then the longest "/*" prefix; a method's own route
  // before a "*" one. HEAD uses the GET route when it has none of its own.
  const FakeAsyncHandler* find(const QString& method, const QString& path) const;

  // The routes of every registered module.
  static FakeRouteTable defaults();

 private:
  std::map<std::pair<QString, QString>, FakeAsyncHandler> routes_;
};

using FakeRouteModule = void (*)(FakeRouteTable&);

// Registers a module at static initialisation; see LK_FAKE_ROUTES.
struct FakeRouteModuleRegistrar {
  FakeRouteModuleRegistrar(const char* name, FakeRouteModule module);
};

}  // namespace lk::test

#define LK_FAKE_ROUTES(name)                                                                   \
  static void lkFakeRoutes_##name(::lk::test::FakeRouteTable& routes);                         \
  static const ::lk::test::FakeRouteModuleRegistrar lkFakeRoutesRegistrar_##name(#name,        \
                                                                                  &lkFakeRoutes_##name); \
  static void lkFakeRoutes_##name([[maybe_unused]] ::lk::test::FakeRouteTable& routes)
