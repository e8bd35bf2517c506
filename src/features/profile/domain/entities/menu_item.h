#pragma once
// One entry of the service's profile menu: the function list shows it and the
// TV install feature reads its release. A plain entity without value equality.
#include "features/tv_install/domain/entities/tv_release.h"

#include <QString>

#include <optional>

namespace lk {

// How an entry's url is opened. "native" and every unlisted text give
// native_page; the comparison is exact.
enum class NavigateType { native_page, webview, auth_webview, external_browser };

NavigateType navigateTypeFromText(const QString& text);
// The link type under which LinkNavigator opens the entry ("native", "webview",
// "auth_webview", "external").
QString linkTypeText(NavigateType type);
// "NavigateType.<name>".
QString navigateTypeName(NavigateType type);

struct MenuItem {
  QString code;
  QString name;
  std::optional<QString> url;
  NavigateType navigateType = NavigateType::native_page;
  qint64 sort = 0;
  bool needAuditPopUp = false;
  std::optional<QString> manualDownloadUrl;
  std::optional<QString> adbGuideUrl;
  std::optional<TvRelease> tvInstall;
};

}  // namespace lk
