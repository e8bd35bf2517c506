#pragma once
// Display options an in-app web page reads from its own address's query:
// "_app_orientation" (auto, landscape, portrait), "_app_title" (overrides the
// page's title; an empty value gives an empty title) and "_app_hide_nav"
// (exactly "true" hides the title bar). The keys stay in the address loaded.
#include <QString>

#include <optional>

namespace lk {

struct WebViewParams {
  QString orientation = QStringLiteral("auto");
  std::optional<QString> title;
  bool hideNav = false;

  bool isLandscape() const { return orientation == QLatin1String("landscape"); }
  bool isPortrait() const { return orientation == QLatin1String("portrait"); }

  // An address that does not parse gives the defaults.
  static WebViewParams fromUrl(const QString& url);

  bool operator==(const WebViewParams&) const = default;
};

}  // namespace lk
