#pragma once
// The remote app configuration of the fake service: the records that
// "/user/app/config" answers with. Each record is {"id", "k", "v",
// "createTime", "updateTime"}, "v" being a JSON text for structured records.
// Areas whose screens read further records add them to appConfigRecords().
#include <QString>
#include <nlohmann/json.hpp>

namespace lk::test {

// assetBase: "http://<host><base path>", so icon addresses lead back to the
// fake service.
nlohmann::ordered_json appConfigRecords(const QString& assetBase);

// The value of "new_app_resource_type_config": the classic bookshelf's
// categories for app version 2.5.15 and the fallback "new_def".
nlohmann::ordered_json sampleResourceTypeConfig(const QString& assetBase);

}  // namespace lk::test
