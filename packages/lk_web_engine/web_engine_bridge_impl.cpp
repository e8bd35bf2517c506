// The web engine's side of WebEngineBridge (src/shared/web_view/web_engine_bridge.h):
// the only code that links the engine, loaded when the first web page opens.
#include "shared/web_view/web_engine_bridge.h"

#include <QQuickWebEngineProfile>
#include <QWebEngineCookieStore>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

namespace lk {
namespace {

class HeaderInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  HeaderInterceptor(WebEngineBridge::HeaderSource headers, QObject* parent)
      : QWebEngineUrlRequestInterceptor(parent), headers_(std::move(headers)) {}

  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const std::optional<QVariantMap> headers =
        headers_(info.requestUrl(), info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame);
    if (!headers) return;
    for (auto it = headers->cbegin(); it != headers->cend(); ++it)
      info.setHttpHeader(it.key().toUtf8(), it.value().toString().toUtf8());
  }

 private:
  WebEngineBridge::HeaderSource headers_;
};

class EngineBridge final : public WebEngineBridge {
 public:
  QString chromiumVersion() override {
    const char* version = qWebEngineChromiumVersion();
    return version ? QString::fromLatin1(version) : QString();
  }

  QObject* createProfile(QObject* parent, const ProfileSettings& settings, HeaderSource headers) override {
    auto* profile = new QQuickWebEngineProfile(parent);
    if (settings.offTheRecord) {
      profile->setOffTheRecord(true);
    } else {
      profile->setStorageName(settings.storageName);
      profile->setOffTheRecord(false);
      profile->setPersistentStoragePath(settings.persistentStoragePath);
      profile->setCachePath(settings.cachePath);
    }
    profile->setUrlRequestInterceptor(new HeaderInterceptor(std::move(headers), profile));
    return profile;
  }

  void clearCookiesAndCache(QObject* profile) override {
    auto* engineProfile = qobject_cast<QQuickWebEngineProfile*>(profile);
    if (!engineProfile) return;
    engineProfile->cookieStore()->deleteAllCookies();
    engineProfile->clearHttpCache();
  }
};

}  // namespace
}  // namespace lk

extern "C" Q_DECL_EXPORT lk::WebEngineBridge* lk_web_engine_bridge() {
  static lk::EngineBridge bridge;
  return &bridge;
}
