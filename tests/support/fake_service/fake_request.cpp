#include "tests/support/fake_service/fake_request.h"

namespace lk::test {

bool FakeRequest::hasQuery(const QString& key) const {
  for (const auto& [k, v] : query)
    if (k == key) return true;
  return false;
}

QString FakeRequest::queryValue(const QString& key) const {
  for (const auto& [k, v] : query)
    if (k == key) return v;
  return {};
}

nlohmann::ordered_json FakeRequest::json() const {
  return nlohmann::ordered_json::parse(body.constBegin(), body.constEnd(), nullptr, false);
}

}  // namespace lk::test
