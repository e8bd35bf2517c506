#pragma once
// Reads the stored remote configuration for the screens. The record
// "new_app_resource_type_config" holds the classic bookshelf's resource
// categories per app version, with the fallback key "new_def".
#include <QCoroTask>
#include <QString>
#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace lk {

inline constexpr char kResourceTypeConfigKey[] = "new_app_resource_type_config";
inline constexpr char kDefaultVersionKey[] = "new_def";

class AppConfigParser {
 public:
  // The version key becomes the flavour's app version.
  static QCoro::Task<> initialize();
  static const std::optional<QString>& versionKey();
  static QCoro::Task<bool> hasLocalConfig();

  // The resource-type entries for this app version (else "new_def"), sorted
  // by "sortOrder" (absent counts as 999; ties keep their order). Anything
  // unreadable gives an empty list.
  static QCoro::Task<std::vector<nlohmann::ordered_json>> getResourceTypeConfig();

  // The selection and sorting over a decoded record value.
  static std::vector<nlohmann::ordered_json> selectResourceTypes(const nlohmann::ordered_json& byVersion,
                                                                 const std::optional<QString>& versionKey);

  static void resetForTesting();
};

}  // namespace lk
