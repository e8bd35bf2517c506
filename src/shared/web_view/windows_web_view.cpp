#include "shared/web_view/windows_web_view.h"

#include "core/config/environment_config.h"
#include "platform/http/transport_address.h"

namespace lk {

namespace {

bool isWebScheme(const QString& scheme) {
  return scheme == QLatin1String("https") || scheme == QLatin1String("http");
}

int portOf(const QUrl& url) { return url.port(url.scheme() == QLatin1String("https") ? 443 : 80); }

}  // namespace

bool WindowsWebView::acceptsAccountHeaders(const QUrl& url) {
  // Plain http only to this machine (in any build), where the API client sends the same token.
  constexpr bool plainOnlyToLoopback = true;
  if (!url.userInfo().isEmpty() ||
      !acceptsTransportAddress(url, QLatin1String("https"), QLatin1String("http"), plainOnlyToLoopback))
    return false;
  const QString base =
      EnvironmentConfig::isInstalled() ? EnvironmentConfig::current().baseUrl : EnvironmentConfig::productionBaseUrl();
  const QUrl api(base, QUrl::TolerantMode);
  return api.isValid() && api.scheme().toLower() == url.scheme() && api.host() == url.host() &&
         portOf(api) == portOf(url);
}

WindowsWebView::Opening WindowsWebView::plan(const QString& url, const QVariantMap& headers) {
  Opening opening;
  opening.url = QUrl(url, QUrl::TolerantMode);
  const bool parsed = opening.url.isValid() && !url.isEmpty();
  if (parsed && acceptsAccountHeaders(opening.url)) opening.headers = headers;
  opening.carriesAccountHeaders = !opening.headers.isEmpty();
  const QString scheme = opening.url.scheme();
  opening.refused = !parsed || opening.url.host().isEmpty() || !isWebScheme(scheme);
  opening.offersBrowser = parsed && isWebScheme(scheme) && !opening.carriesAccountHeaders;
  return opening;
}

bool WindowsWebView::allowsNavigation(const QUrl& target, bool carriesAccountHeaders) {
  if (target.isEmpty() || !target.isValid()) return false;
  if (carriesAccountHeaders && !acceptsAccountHeaders(target)) return false;
  return isWebScheme(target.scheme());
}

}  // namespace lk
