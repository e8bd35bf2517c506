#pragma once
// The records the fake service answers on GET "/user/app/config": each area
// registers the records it owns (a configuration key and a provider of its
// "v" text), and the route serves all of them in registration order.
//
//   static const lk::test::SampleAppConfigRecord kMyRecord(
//       "new_app_some_config", [](const QString& assetBase) { return Json{...}; });
#include <QString>

#include <functional>
#include <nlohmann/json.hpp>

namespace lk::test {

class SampleAppConfig {
 public:
  using Json = nlohmann::ordered_json;
  // The record's "v" before it is written as text; assetBase is the fake
  // service's own address, for icons it serves.
  using Provider = std::function<Json(const QString& assetBase)>;

  // A later registration of the same key replaces the earlier one.
  static void registerRecord(const QString& key, Provider provider);
  // [{"k": key, "v": "<JSON text>"}, ...]
  static Json records(const QString& assetBase);
};

// Registers a record at static initialisation.
struct SampleAppConfigRecord {
  SampleAppConfigRecord(const char* key, SampleAppConfig::Provider provider) {
    SampleAppConfig::registerRecord(QString::fromUtf8(key), std::move(provider));
  }
};

}  // namespace lk::test
