#include "features/profile/domain/entities/menu_item.h"

namespace lk {

NavigateType navigateTypeFromText(const QString& text) {
  if (text == QLatin1String("webview")) return NavigateType::webview;
  if (text == QLatin1String("auth_webview")) return NavigateType::auth_webview;
  if (text == QLatin1String("external")) return NavigateType::external_browser;
  return NavigateType::native_page;
}

QString linkTypeText(NavigateType type) {
  switch (type) {
    case NavigateType::webview:
      return QStringLiteral("webview");
    case NavigateType::auth_webview:
      return QStringLiteral("auth_webview");
    case NavigateType::external_browser:
      return QStringLiteral("external");
    case NavigateType::native_page:
      break;
  }
  return QStringLiteral("native");
}

QString navigateTypeName(NavigateType type) {
  switch (type) {
    case NavigateType::webview:
      return QStringLiteral("NavigateType.webview");
    case NavigateType::auth_webview:
      return QStringLiteral("NavigateType.auth_webview");
    case NavigateType::external_browser:
      return QStringLiteral("NavigateType.external_browser");
    case NavigateType::native_page:
      break;
  }
  return QStringLiteral("NavigateType.native_page");
}

}  // namespace lk
