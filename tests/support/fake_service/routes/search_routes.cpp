// The catalogue search, its hot keywords and the selectable albums, answered
// from the sample catalogue (see sample/search_sample.h).
#include <memory>

#include "tests/support/fake_service/fake_route_table.h"
#include "tests/support/fake_service/sample/search_sample.h"

LK_FAKE_ROUTES(search) {
  auto sample = std::make_shared<lk::test::SearchSample>();
  routes.get("/v2/resource/search", [sample](const lk::test::FakeRequest& r) { return sample->search(r); });
  routes.get("/v2/resource/search/hot-keywords",
             [sample](const lk::test::FakeRequest& r) { return sample->hotKeywords(r); });
  routes.get("/v2/resource/search/selectable-albums",
             [sample](const lk::test::FakeRequest& r) { return sample->selectableAlbums(r); });
}
