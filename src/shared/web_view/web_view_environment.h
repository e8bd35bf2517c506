#pragma once
// The web engine's shared environment: one profile for every in-app web
// page, keeping its data in the folder "WebView2" of the app's support folder,
// with the interceptor that adds the account headers to a page's first load.
// It is created once per process; when the engine is missing (no version to
// report: the engine was not set up before the application object, or its
// libraries, or the app's bridge to them (web_engine_bridge.h), are absent)
// there is no environment, and the next page asks again.
//
// Signing out (or a session that expired) clears what pages of that account
// left: with no profile yet in this run, the data folder is deleted at once;
// otherwise the profile's cookies and cache are deleted, and since its web
// storage cannot be cleared while it lives, later pages of the run get a
// fresh profile that keeps nothing on disk, and the folder is deleted before
// the next start creates its profile.
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

namespace lk {

class AccountHeaderInterceptor;

class WebViewEnvironment {
 public:
  // The profile (a QQuickWebEngineProfile), or null when the engine is
  // missing. Throws when creating it fails or the engine's sandbox cannot
  // start (webEngineSandbox).
  static QCoro::Task<QObject*> obtain();

  // Clears the pages' data at every sign-out from now on (the start-up calls
  // it once, before the stored token is checked).
  static void clearOnSignOut();
  // What a sign-out does (see above).
  static void clearAccountData();
  // "WebView2" in the support folder.
  static QString dataFolder();

  // Sends `headers` with the first main-frame request for `url` (once).
  // Returns the grant's id (0: nothing granted).
  static quint64 grantFirstLoadHeaders(const QUrl& url, const QVariantMap& headers);
  // Withdraws the grant when it was not used (the view went away first).
  static void withdrawGrant(quint64 grantId);
  // Whether a grant for `url` is waiting for its request (tests).
  static bool hasGrantFor(const QUrl& url);

  // The engine's version as reported; empty when it is missing.
  static QString runtimeVersion();
  // Tests replace the version probe (an empty answer: engine missing); while
  // one is set it is asked by every page, also after the profile exists.
  static void setRuntimeVersionProbeForTesting(std::function<QString()> probe);
  static int probeCount();
};

}  // namespace lk
