#include "shared/widgets/web_view_environment.h"

#include "platform/storage/app_folders.h"
#include "shared/widgets/account_header_interceptor.h"

#include <QCoreApplication>
#include <QDir>
#include <QQuickWebEngineProfile>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

namespace lk {

namespace {

struct WebViewShared {
  QQuickWebEngineProfile* profile = nullptr;
  AccountHeaderInterceptor* interceptor = nullptr;
  std::function<QString()> probe;
  int probes = 0;
};

WebViewShared& webViewShared() {
  static WebViewShared env;
  return env;
}

QString engineVersion() {
  // The engine must have been initialised before the application object.
  if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) return {};
  const char* version = qWebEngineChromiumVersion();
  return version ? QString::fromLatin1(version) : QString();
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

QCoro::Task<QQuickWebEngineProfile*> WebViewEnvironment::obtain() {
  WebViewShared& env = webViewShared();
  // No environment is remembered while the engine is missing: the next page
  // asks again. (A test probe is asked every time.)
  if ((!env.profile || env.probe) && runtimeVersion().trimmed().isEmpty()) co_return nullptr;
  if (env.profile) co_return env.profile;
  const QString dataFolder = QDir(AppFolders::supportDir()).filePath(QStringLiteral("WebView2"));
  if (!QDir().mkpath(dataFolder)) throw std::runtime_error("the web view's data folder cannot be created");
  auto* profile = new QQuickWebEngineProfile(QCoreApplication::instance());
  profile->setStorageName(QStringLiteral("WebView2"));
  profile->setOffTheRecord(false);
  profile->setPersistentStoragePath(dataFolder);
  profile->setCachePath(QDir(dataFolder).filePath(QStringLiteral("Cache")));
  auto* interceptor = new AccountHeaderInterceptor(profile);
  profile->setUrlRequestInterceptor(interceptor);
  env.profile = profile;
  env.interceptor = interceptor;
  co_return profile;
}

void WebViewEnvironment::grantFirstLoadHeaders(const QUrl& url, const QVariantMap& headers) {
  if (webViewShared().interceptor && !headers.isEmpty()) webViewShared().interceptor->grant(url, headers);
}

void WebViewEnvironment::withdrawGrant(const QUrl& url) {
  if (webViewShared().interceptor) webViewShared().interceptor->withdraw(url);
}

}  // namespace lk
