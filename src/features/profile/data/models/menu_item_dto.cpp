#include "features/profile/data/models/menu_item_dto.h"

namespace lk {

namespace {

Json menuItemOptionalText(const std::optional<QString>& value) {
  return value ? Json(toStdString(*value)) : Json(nullptr);
}

QString menuItemTextOrNull(const std::optional<QString>& value) { return value.value_or(QStringLiteral("null")); }

}  // namespace

MenuItemDto MenuItemDto::fromJson(const JsonReader& json) {
  json.asObject();
  MenuItemDto item;
  item.code = json.requireQString("code");
  item.name = json.requireQString("name");
  item.url = json.optQString("url");
  item.navigateType = json.requireQString("navigateType");
  item.sort = json.requireIntTruncated("sort");
  item.needAuditPopUp = json.optBool("needAuditPopUp").value_or(false);
  item.manualDownloadUrl = json.optQString("manualDownloadUrl");
  item.adbGuideUrl = json.optQString("adbGuideUrl");
  const auto release = json.json().find("tvInstall");
  if (release != json.json().end()) item.tvInstall = parseTvRelease(*release);
  return item;
}

Json MenuItemDto::toJson() const {
  return {{"code", toStdString(code)},
          {"name", toStdString(name)},
          {"url", menuItemOptionalText(url)},
          {"navigateType", toStdString(navigateType)},
          {"sort", sort},
          {"needAuditPopUp", needAuditPopUp},
          {"manualDownloadUrl", menuItemOptionalText(manualDownloadUrl)},
          {"adbGuideUrl", menuItemOptionalText(adbGuideUrl)},
          {"tvInstall", tvInstall ? tvInstall->toJson() : Json(nullptr)}};
}

QString MenuItemDto::toString() const {
  return QStringLiteral(
             "MenuItemDto(code: %1, name: %2, url: %3, navigateType: %4, sort: %5, needAuditPopUp: %6, "
             "manualDownloadUrl: %7, adbGuideUrl: %8, tvInstall: %9)")
      .arg(code, name, menuItemTextOrNull(url), navigateType, QString::number(sort),
           needAuditPopUp ? QStringLiteral("true") : QStringLiteral("false"), menuItemTextOrNull(manualDownloadUrl),
           menuItemTextOrNull(adbGuideUrl), tvInstall ? tvInstall->toString() : QStringLiteral("null"));
}

MenuItem MenuItemDto::toEntity() const {
  return MenuItem{code, name, url, navigateTypeFromText(navigateType), sort, needAuditPopUp, manualDownloadUrl,
                  adbGuideUrl, tvInstall};
}

size_t qHash(const MenuItemDto& item, size_t seed) {
  size_t hash = qHashMulti(seed, item.code, item.name, item.url.value_or(QString()), item.url.has_value(),
                           item.navigateType, item.sort, item.needAuditPopUp);
  hash = qHashMulti(hash, item.manualDownloadUrl.value_or(QString()), item.adbGuideUrl.value_or(QString()));
  return item.tvInstall ? qHash(*item.tvInstall, hash) : hash;
}

}  // namespace lk
