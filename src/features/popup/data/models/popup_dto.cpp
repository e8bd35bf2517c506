#include "features/popup/data/models/popup_dto.h"

namespace lk {

PopupDto PopupDto::fromJson(const JsonReader& json) {
  json.asObject();
  PopupDto dto;
  dto.popupType = json.requireQString("popupType");
  dto.forceUpdate = json.optBool("forceUpdate").value_or(false);
  dto.imgUrl = json.optQString("imgUrl").value_or(QString());
  dto.noticeInfo = json.optQString("noticeInfo").value_or(QString());
  dto.linkUrl = json.optQString("linkUrl").value_or(QString());
  dto.linkType = json.optQString("linkType").value_or(QString());
  return dto;
}

Json PopupDto::toJson() const { return toEntity().toJson(); }

PopupInfo PopupDto::toEntity() const {
  return PopupInfo{popupType, forceUpdate, imgUrl, noticeInfo, linkUrl, linkType};
}

}  // namespace lk
