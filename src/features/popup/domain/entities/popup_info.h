#pragma once
// One notice of the service: an announcement, a picture with a link, or an
// update notice that can be made impossible to dismiss.
#include "platform/json/json_reader.h"

#include <QString>

namespace lk {

struct PopupInfo {
  QString popupType;
  bool forceUpdate = false;
  QString imgUrl;
  QString noticeInfo;
  QString linkUrl;
  QString linkType;

  bool isUpdateNotice() const { return popupType == QLatin1String("updateNotice"); }
  // Only a forced update notice cannot be dismissed.
  bool isCloseable() const { return !(isUpdateNotice() && forceUpdate); }
  bool hasImage() const { return !imgUrl.trimmed().isEmpty(); }
  bool hasNoticeInfo() const { return !noticeInfo.trimmed().isEmpty(); }
  // Text unless there is no text but a picture.
  bool showsImage() const { return !hasNoticeInfo() && hasImage(); }
  // The link runs only when both its address and its type are set.
  bool hasLink() const { return !linkUrl.isEmpty() && !linkType.isEmpty(); }

  Json toJson() const;
  bool operator==(const PopupInfo&) const = default;
};

}  // namespace lk
