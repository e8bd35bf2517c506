#include "shared/web_view/web_view_environment.h"

#include "core/services/auth_session_service.h"
#include "platform/host/web_engine_setup.h"
#include "platform/storage/app_folders.h"
#include "shared/web_view/account_header_interceptor.h"
#include "shared/web_view/web_engine_bridge.h"
#include "shared/web_view/web_engine_sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QDebug>
#include <QPointer>

#include <stdexcept>
#include <vector>

namespace lk {

namespace {

struct WebViewShared {
  QObject* profile = nullptr;  // a QQuickWebEngineProfile
  bool profileKeepsData = false;  // it was made with a data folder, not off the record
  AccountHeaderInterceptor* interceptor = nullptr;
  // Profiles of signed-out accounts, kept while pages may still use them.
  std::vector<QObject*> retired;
  std::vector<AccountHeaderInterceptor*> interceptors;  // every profile's
  bool keepNothing = false;  // later profiles of this run are off the record
  bool watchingSignOut = false;
  std::function<QString()> probe;
  int probes = 0;
};

// Marks the data folder for deletion before the next start's profile.
QString webViewWipeMarker() { return AppFolders::supportDir() + QStringLiteral("/WebView2.wipe"); }

WebViewShared& webViewShared() {
  static WebViewShared env;
  return env;
}

QString engineVersion() {
  // The engine must have been set up before the application object.
  if (!webEngineWasPrepared()) return {};
  QString error;
  WebEngineBridge* bridge = WebEngineBridge::instance(&error);
  if (!bridge) {
    qWarning().noquote() << "web view:" << error;
    return {};
  }
  return bridge->chromiumVersion();
}

}  // namespace

QString WebViewEnvironment::runtimeVersion() {
  WebViewShared& env = webViewShared();
  ++env.probes;
  return env.probe ? env.probe() : engineVersion();
}

void WebViewEnvironment::setRuntimeVersionProbeForTesting(std::function<QString()> probe) {
  webViewShared().probe = std::move(probe);
  webViewShared().probes = 0;
}

int WebViewEnvironment::probeCount() { return webViewShared().probes; }

QCoro::Task<QObject*> WebViewEnvironment::obtain() {
  WebViewShared& env = webViewShared();
  // No environment is remembered while the engine is missing: the next page
  // asks again. (A test probe is asked every time.)
  if ((!env.profile || env.probe) && runtimeVersion().trimmed().isEmpty()) co_return nullptr;
  // A profile starts the engine, which ends the process when its sandbox
  // cannot start: the page shows its error view instead.
  const QString sandboxBlocker = webEngineSandbox::currentBlocker();
  if (!sandboxBlocker.isEmpty()) throw std::runtime_error(sandboxBlocker.toStdString());
  if (env.profile) co_return env.profile;
  WebEngineBridge::ProfileSettings settings;
  if (!env.keepNothing) {
    const QString folder = dataFolder();
    // A signed-out account's data from an earlier run goes before anything reads it.
    if (QFile::exists(webViewWipeMarker()) && QDir(folder).removeRecursively()) QFile::remove(webViewWipeMarker());
    if (!AppFolders::makeOwnerOnlyFolder(folder)) throw std::runtime_error("the web view's data folder cannot be created");
    settings.offTheRecord = false;
    settings.storageName = QStringLiteral("WebView2");
    settings.persistentStoragePath = folder;
    settings.cachePath = QDir(folder).filePath(QStringLiteral("Cache"));
  }
  // Loaded for the version above (unless a test's probe answered it).
  WebEngineBridge* bridge = WebEngineBridge::instance();
  if (!bridge) co_return nullptr;
  auto* interceptor = new AccountHeaderInterceptor();
  QPointer<AccountHeaderInterceptor> grants(interceptor);
  QObject* profile = bridge->createProfile(
      QCoreApplication::instance(), settings, [grants](const QUrl& url, bool mainFrame) -> std::optional<QVariantMap> {
        return grants ? grants->take(url, mainFrame) : std::nullopt;
      });
  interceptor->setParent(profile);
  env.profile = profile;
  env.profileKeepsData = !settings.offTheRecord;
  env.interceptor = interceptor;
  env.interceptors.push_back(interceptor);
  co_return profile;
}

QString WebViewEnvironment::dataFolder() { return QDir(AppFolders::supportDir()).filePath(QStringLiteral("WebView2")); }

void WebViewEnvironment::clearOnSignOut() {
  WebViewShared& env = webViewShared();
  if (env.watchingSignOut) return;
  env.watchingSignOut = true;
  AuthSessionService& session = AuthSessionService::instance();
  QObject::connect(&session, &AuthSessionService::changed, QCoreApplication::instance(), [&session] {
    const auto& change = session.lastChange();
    if (change && (change->type == AuthSessionChangeType::signedOut || change->type == AuthSessionChangeType::expired))
      clearAccountData();
  });
}

void WebViewEnvironment::clearAccountData() {
  WebViewShared& env = webViewShared();
  if (!env.profile) {
    // Nothing of this run holds the folder: it goes now.
    if (!env.keepNothing && QDir(dataFolder()).removeRecursively()) QFile::remove(webViewWipeMarker());
    return;
  }
  QObject* profile = env.profile;
  if (WebEngineBridge* bridge = WebEngineBridge::instance()) bridge->clearCookiesAndCache(profile);
  if (env.profileKeepsData) {
    QFile marker(webViewWipeMarker());
    if (!marker.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) qWarning("web view: cannot mark its data for deletion");
  }
  env.retired.push_back(profile);
  env.profile = nullptr;
  env.interceptor = nullptr;
  env.keepNothing = true;
}

quint64 WebViewEnvironment::grantFirstLoadHeaders(const QUrl& url, const QVariantMap& headers) {
  if (!webViewShared().interceptor || headers.isEmpty()) return 0;
  return webViewShared().interceptor->grant(url, headers);
}

void WebViewEnvironment::withdrawGrant(quint64 grantId) {
  if (grantId == 0) return;
  for (AccountHeaderInterceptor* interceptor : webViewShared().interceptors) interceptor->withdraw(grantId);
}

bool WebViewEnvironment::hasGrantFor(const QUrl& url) {
  return webViewShared().interceptor && webViewShared().interceptor->hasGrantFor(url);
}

}  // namespace lk
