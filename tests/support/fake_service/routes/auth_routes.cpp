// Sign-in endpoints of the fake service.
#include "tests/support/fake_service/fake_route_table.h"

LK_FAKE_ROUTES(auth) {
  // Every token the sample service sees is still valid.
  routes.get("/v2/user/checkToken", [](const lk::test::FakeRequest&) { return lk::test::FakeResponse::ok(true); });
}
