#include "features/my_bookshelf/data/models/my_bookshelf_jump_info_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

MyBookshelfJumpInfoDto MyBookshelfJumpInfoDto::fromJson(const JsonReader& json) {
  MyBookshelfJumpInfoDto out;
  out.jumpUrl = json.requireQString("jumpUrl");
  out.needAuth = json.optBool("needAuth").value_or(false);
  out.jumpTitle = json.optQString("jumpTitle");
  return out;
}

Json MyBookshelfJumpInfoDto::toJson() const {
  return {{"jumpUrl", json(jumpUrl)},
          {"needAuth", json(needAuth)},
          {"jumpTitle", json(jumpTitle)}};
}

QString MyBookshelfJumpInfoDto::toString() const {
  return TextForm(QStringLiteral("MyBookshelfJumpInfoDto"))
      .field(QStringLiteral("jumpUrl"), jumpUrl)
      .field(QStringLiteral("needAuth"), needAuth)
      .field(QStringLiteral("jumpTitle"), jumpTitle)
      .str();
}

JumpInfo MyBookshelfJumpInfoDto::toEntity() const { return JumpInfo{jumpUrl, needAuth, jumpTitle}; }

size_t qHash(const MyBookshelfJumpInfoDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

}  // namespace lk
