#pragma once
// Where a resource that leaves the app leads: a web page, opened with the
// account's headers when needAuth is set.
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace lk {

// The jump types of a resource record: opened inside the app by its resource
// type, or as a web page from its JumpInfo.
struct JumpType {
  static constexpr QLatin1StringView native{"native"};
  static constexpr QLatin1StringView jumpOut{"jumpOut"};
};

struct JumpInfo {
  QString jumpUrl;
  bool needAuth = false;
  std::optional<QString> jumpTitle;  // absent: the resource's title is used

  bool operator==(const JumpInfo&) const = default;

  nlohmann::ordered_json toJson() const;
  QString toString() const;
};

size_t qHash(const JumpInfo& info, size_t seed = 0);

}  // namespace lk
