#pragma once
// One menu entry as the service sends it. code, name, navigateType and sort are
// required (sort: any number, truncated); url and the two TV addresses are
// optional texts; needAuditPopUp defaults to false; tvInstall is any value,
// kept only when it reads as a valid release (it never fails the entry).
#include "features/profile/domain/entities/menu_item.h"
#include "platform/json/json_reader.h"

namespace lk {

struct MenuItemDto {
  QString code;
  QString name;
  std::optional<QString> url;
  QString navigateType;
  qint64 sort = 0;
  bool needAuditPopUp = false;
  std::optional<QString> manualDownloadUrl;
  std::optional<QString> adbGuideUrl;
  std::optional<TvRelease> tvInstall;

  static MenuItemDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  MenuItem toEntity() const;
  bool operator==(const MenuItemDto&) const = default;
};

size_t qHash(const MenuItemDto& item, size_t seed = 0);

}  // namespace lk
