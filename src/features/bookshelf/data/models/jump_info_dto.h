#pragma once
// Where a resource of a catalogue answer jumps to.
#include <QString>
#include <optional>
#include <vector>

#include "platform/json/json_reader.h"
#include "features/bookshelf/domain/entities/jump_info.h"

namespace lk {

struct JumpInfoDto {
  QString jumpUrl;
  bool needAuth = false;
  std::optional<QString> jumpTitle;

  // Fails with JsonReadError on a missing or null required key or a value of another kind.
  static JumpInfoDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  JumpInfo toEntity() const;

  bool operator==(const JumpInfoDto&) const = default;
};

size_t qHash(const JumpInfoDto& value, size_t seed = 0);

}  // namespace lk
