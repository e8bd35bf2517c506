#pragma once
// The web engine's shared environment: one profile for every in-app web
// page, keeping its data in the folder "WebView2" of the app's support folder,
// with the interceptor that adds the account headers to a page's first load.
// It is created once per process; when the engine is missing (no version to
// report: the engine was not initialised before the application object, or
// its libraries are absent) there is no environment, and the next page asks
// again.
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class QQuickWebEngineProfile;

namespace lk {

class AccountHeaderInterceptor;

class WebViewEnvironment {
 public:
  // The profile, or null when the engine is missing. Throws when creating it fails.
  static QCoro::Task<QQuickWebEngineProfile*> obtain();

  // Sends `headers` with the first main-frame request for `url` (once).
  static void grantFirstLoadHeaders(const QUrl& url, const QVariantMap& headers);
  // Withdraws a grant that was not used (the view went away first).
  static void withdrawGrant(const QUrl& url);

  // The engine's version as reported; empty when it is missing.
  static QString runtimeVersion();
  // Tests replace the version probe (an empty answer: engine missing); while
  // one is set it is asked by every page, also after the profile exists.
  static void setRuntimeVersionProbeForTesting(std::function<QString()> probe);
  static int probeCount();
};

}  // namespace lk
