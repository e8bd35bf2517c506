#pragma once
// The evaluation authorisation as the service sends it: the signed WebSocket
// address ("authorUrl", else "authUrl", else "url": only an absent or null
// key falls through to the next, an empty text does not) and the application
// id ("appId"). Values are taken in their text form; missing ones are "".
#include "platform/json/json_reader.h"

#include <QString>

namespace lk {

struct IseAuthorizationDto {
  QString authorUrl;
  QString appId;

  static IseAuthorizationDto fromJson(const Json& json);
  static QString typeName() { return QStringLiteral("IseAuthorizationDto"); }
  QString toString() const;
  bool operator==(const IseAuthorizationDto&) const = default;
};

}  // namespace lk
