#pragma once
// What the in-app web view may open and send. The account headers (token,
// deviceId, v, t) go only to https addresses of the API's own origin (http
// too where that origin is this machine); a page that carries them stays on
// that origin; only http and https addresses are opened at all.
#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace lk {

class WindowsWebView {
 public:
  // https (or http to a loopback host), no user information, a host, and the
  // API base address's scheme, host and port.
  static bool acceptsAccountHeaders(const QUrl& url);

  // How a web view opens its address.
  struct Opening {
    QUrl url;                     // as parsed (leniently)
    QVariantMap headers;          // the account headers it may send (else empty)
    bool carriesAccountHeaders = false;
    bool refused = false;         // not parseable, no host, or not http(s)
    // "在浏览器中打开" is offered on failure: an http(s) address without account headers.
    bool offersBrowser = false;
  };
  static Opening plan(const QString& url, const QVariantMap& headers);

  // The navigation policy, asked for every navigation of every frame of the
  // page (a subframe could otherwise hand an address to the system).
  static bool allowsNavigation(const QUrl& target, bool carriesAccountHeaders);

  static QString runtimeMissingText() { return QStringLiteral("打开此页面需要 Microsoft Edge WebView2 运行时。"); }
  static QString failureText() { return QStringLiteral("网页打开失败，请返回后重试。"); }
  // The runtime's download page.
  static QString runtimeDownloadUrl() { return QStringLiteral("https://developer.microsoft.com/microsoft-edge/webview2/"); }
};

}  // namespace lk
