#include "features/speech_assessment/data/models/ise_authorization_dto.h"

namespace lk {

namespace {

// The text form of a JSON value: a text as it is, a number in decimal.
QString iseAuthorizationText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return QString::fromStdString(value.dump());
}

const Json* iseAuthorizationValue(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() || found->is_null() ? nullptr : &*found;
}

}  // namespace

IseAuthorizationDto IseAuthorizationDto::fromJson(const Json& json) {
  JsonReader(json, "result").asObject();
  IseAuthorizationDto dto;
  for (const char* key : {"authorUrl", "authUrl", "url"}) {
    if (const Json* value = iseAuthorizationValue(json, key)) {
      dto.authorUrl = iseAuthorizationText(*value);
      break;
    }
  }
  if (const Json* value = iseAuthorizationValue(json, "appId")) dto.appId = iseAuthorizationText(*value);
  return dto;
}

QString IseAuthorizationDto::toString() const {
  return QStringLiteral("IseAuthorizationDto(authorUrl: %1, appId: %2)").arg(authorUrl, appId);
}

}  // namespace lk
