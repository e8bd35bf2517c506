#include "shared/web_view/web_view_params.h"

#include <QUrl>
#include <QUrlQuery>

namespace lk {

WebViewParams WebViewParams::fromUrl(const QString& url) {
  WebViewParams params;
  const QUrl parsed(url, QUrl::TolerantMode);
  if (!parsed.isValid()) return params;
  const QUrlQuery query(parsed);
  const auto value = [&query](const QString& key) -> std::optional<QString> {
    if (!query.hasQueryItem(key)) return std::nullopt;
    return query.queryItemValue(key, QUrl::FullyDecoded);
  };
  params.orientation = value(QStringLiteral("_app_orientation")).value_or(QStringLiteral("auto"));
  params.title = value(QStringLiteral("_app_title"));
  params.hideNav = value(QStringLiteral("_app_hide_nav")) == QStringLiteral("true");
  return params;
}

}  // namespace lk
