#pragma once
// A DLNA renderer (a television) as discovery describes it. Two devices are
// the same renderer when their deviceId values are equal.
#include "platform/json/json_reader.h"

#include <QString>

namespace lk {

struct DlnaDevice {
  QString name;  // friendly name
  QString url;   // the device description's address (sent again as "location")
  QString deviceId;
  QString usn;
  QString serviceType;
  QString controlURL;
  QString scpdURL;

  bool operator==(const DlnaDevice&) const = default;

  // Keys "name", "url", "deviceId", "usn", "serviceType", "controlURL", "scpdURL".
  Json toJson() const;
};

}  // namespace lk
