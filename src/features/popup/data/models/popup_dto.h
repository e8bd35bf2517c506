#pragma once
// The service's current notice as it arrives in the reply of "/common/popup".
// "popupType" is required; the other five keys may be missing or null and
// then take their defaults (false, ""). A value of another JSON kind fails
// the read (JsonReadError).
#include "features/popup/domain/entities/popup_info.h"
#include "platform/json/json_reader.h"

#include <QString>

namespace lk {

struct PopupDto {
  QString popupType;
  bool forceUpdate = false;
  QString imgUrl;
  QString noticeInfo;
  QString linkUrl;
  QString linkType;

  static PopupDto fromJson(const JsonReader& json);
  Json toJson() const;
  PopupInfo toEntity() const;

  bool operator==(const PopupDto&) const = default;
};

}  // namespace lk
