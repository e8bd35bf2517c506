#pragma once
// Opens a link from the service by its jump type:
//   "native"        an in-app route (five locations read their query into a
//                   typed extra or a player event; any other path is pushed as
//                   it stands, query included), not awaited;
//   "webview"       the in-app web page, awaited until it closes;
//   "auth_webview"  the in-app web page with the account headers, after the
//                   sign-in page when signed out, awaited;
//   "external"      the system browser, http and https addresses only;
//   "none", other   nothing.
// An empty address does nothing. Links that cannot be opened are ignored
// silently; callers show their own message. An address the system could not
// start a browser for is reported in the snack bar.
//
// The router is the app's root router (NavigationService). `context` is the
// view that asked: once it is destroyed, nothing more is opened; null means
// no view bounds the navigation.
#include "features/media_player/presentation/bloc/music_player_initialize_event.h"
#include "features/video_player/presentation/bloc/video_player_initialize_from_api_event.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace lk {

class Router;
struct PageSpec;

// What the navigators reach beyond the router: the two app-wide players and
// the system browser. The root view wires the players once they exist; tests
// replace all three.
struct NavigationTargets {
  std::function<void(const MusicPlayerInitializeEvent&)> initializeMusicPlayer;
  std::function<void(const VideoPlayerInitializeFromApiEvent&)> initializeVideoPlayer;
  // Called only with http and https addresses; false when the system could not open it.
  std::function<bool(const QUrl&)> openInBrowser;

  static NavigationTargets& shared();
};

class LinkNavigator {
 public:
  static QCoro::Task<> navigate(QObject* context, QString jumpType, QString url, QString title = {});

  // Opens `url` in the system browser when it is an http or https address;
  // anything else is refused and logged without its query. True when opened.
  static bool openInBrowser(const QString& url);
  // The same, and when the system could not start a browser for an address it
  // was given, says so in the snack bar (kBrowserFailedText).
  static bool openInBrowserOrSay(const QString& url);
  static constexpr const char* kBrowserFailedText = "无法打开浏览器，请检查浏览器后重试";

  // The in-app web page as a plain page (not a route): completes when it closes.
  static QCoro::Task<> openWebPage(Router& router, QString url, QString title, QVariantMap headers = {});
  static PageSpec webPage(const QString& url, const QString& title, const QVariantMap& headers);
  static constexpr const char* kWebPageName = "AppWebViewPage";

 private:
  static void openNative(const QString& url);
  static QCoro::Task<> openAuthWebPage(QObject* context, QString url, QString title);
};

// The navigators for QML: `LinkNavigation.navigate(page, jumpType, url, title)`.
class LinkNavigation : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE void navigate(QObject* context, const QString& jumpType, const QString& url,
                            const QString& title = QString());
};

}  // namespace lk
