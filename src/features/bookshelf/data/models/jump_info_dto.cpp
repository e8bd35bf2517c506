#include "features/bookshelf/data/models/jump_info_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

JumpInfoDto JumpInfoDto::fromJson(const JsonReader& json) {
  JumpInfoDto out;
  out.jumpUrl = json.requireQString("jumpUrl");
  out.needAuth = json.optBool("needAuth").value_or(false);
  out.jumpTitle = json.optQString("jumpTitle");
  return out;
}

Json JumpInfoDto::toJson() const {
  return {{"jumpUrl", json(jumpUrl)},
          {"needAuth", json(needAuth)},
          {"jumpTitle", json(jumpTitle)}};
}

QString JumpInfoDto::toString() const {
  return TextForm(QStringLiteral("JumpInfoDto"))
      .field(QStringLiteral("jumpUrl"), jumpUrl)
      .field(QStringLiteral("needAuth"), needAuth)
      .field(QStringLiteral("jumpTitle"), jumpTitle)
      .str();
}

JumpInfo JumpInfoDto::toEntity() const { return JumpInfo{jumpUrl, needAuth, jumpTitle}; }

size_t qHash(const JumpInfoDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

}  // namespace lk
