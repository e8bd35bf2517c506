#include "features/bookshelf/domain/bookshelf_home_config_result.h"

namespace lk {

QString BookshelfHomeConfigResult::toString() const {
  return QStringLiteral("BookshelfHomeConfigResult(scope: %1, entries: %2, sections: %3)")
      .arg(scope.toString(), entries.toString(), sections.toString());
}

nlohmann::ordered_json BookshelfHomeConfigResult::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["scope"] = scope.toJson();
  json["entries"] = entries.toJson();
  json["sections"] = sections.toJson();
  return json;
}

size_t qHash(const BookshelfHomeConfigResult& result, size_t seed) {
  seed = qHash(result.scope, seed);
  seed = qHash(result.entries, seed);
  return qHash(result.sections, seed);
}

}  // namespace lk
