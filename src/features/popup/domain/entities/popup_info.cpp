#include "features/popup/domain/entities/popup_info.h"

namespace lk {

Json PopupInfo::toJson() const {
  Json json = Json::object();
  json["popupType"] = popupType.toStdString();
  json["forceUpdate"] = forceUpdate;
  json["imgUrl"] = imgUrl.toStdString();
  json["noticeInfo"] = noticeInfo.toStdString();
  json["linkUrl"] = linkUrl.toStdString();
  json["linkType"] = linkType.toStdString();
  return json;
}

}  // namespace lk
