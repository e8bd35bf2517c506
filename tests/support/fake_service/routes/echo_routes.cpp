// Endpoints of the fake service itself, for tests of the HTTP layer.
#include "tests/support/fake_service/fake_route_table.h"

namespace {

// Says back what arrived: method, path, decoded query in order, headers in
// order and the body (parsed when it is JSON, else as text).
lk::test::FakeResponse echo(const lk::test::FakeRequest& request) {
  nlohmann::ordered_json query = nlohmann::ordered_json::array();
  for (const auto& [key, value] : request.query) query.push_back({key.toStdString(), value.toStdString()});
  nlohmann::ordered_json headers = nlohmann::ordered_json::array();
  for (const auto& [name, value] : request.headers.entries())
    headers.push_back({name.toStdString(), value.toStdString()});
  const auto json = request.json();
  nlohmann::ordered_json result;
  result["method"] = request.method.toStdString();
  result["path"] = request.path.toStdString();
  result["query"] = query;
  result["headers"] = headers;
  result["body"] = json.is_discarded() ? nlohmann::ordered_json(request.body.toStdString()) : json;
  return lk::test::FakeResponse::ok(result);
}

}  // namespace

LK_FAKE_ROUTES(echo) {
  routes.any("/test/echo", echo);
}
