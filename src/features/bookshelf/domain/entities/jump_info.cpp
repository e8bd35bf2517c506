#include "features/bookshelf/domain/entities/jump_info.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

nlohmann::ordered_json JumpInfo::toJson() const {
  return {{"jumpUrl", json(jumpUrl)}, {"needAuth", needAuth}, {"jumpTitle", json(jumpTitle)}};
}

QString JumpInfo::toString() const {
  return TextForm(QStringLiteral("JumpInfo"))
      .field(QStringLiteral("jumpUrl"), jumpUrl)
      .field(QStringLiteral("needAuth"), needAuth)
      .field(QStringLiteral("jumpTitle"), jumpTitle)
      .str();
}

size_t qHash(const JumpInfo& info, size_t seed) {
  return record_support::hashOptional(info.jumpTitle, qHashMulti(seed, info.jumpUrl, info.needAuth));
}

}  // namespace lk
