#include "core/utils/link_navigator.h"

#include "core/config/flavor_config.h"
#include "core/network/navigation_service.h"
#include "core/storage/token_storage_service.h"
#include "core/utils/device_info_helper.h"
#include "features/bookshelf/presentation/pages/album_detail_params.h"
#include "features/bookshelf/presentation/pages/category_detail_params.h"
#include "platform/router/router.h"
#include "shared/web_view/windows_web_view.h"
#include "shared/widgets/snack_bar_messenger.h"

#include <QDebug>
#include <QDesktopServices>
#include <QPointer>
#include <QRegularExpression>
#include <QUrlQuery>

#include <optional>

namespace lk {

namespace {

// Whether the view that asked is still there (no view: nothing bounds it).
class ViewGuard {
 public:
  explicit ViewGuard(QObject* context) : context_(context), bounded_(context != nullptr) {}
  bool mounted() const { return !bounded_ || !context_.isNull(); }

 private:
  QPointer<QObject> context_;
  bool bounded_;
};

// The query of an in-app link, read as the five locations need it.
class LinkQuery {
 public:
  explicit LinkQuery(const QUrl& uri) : query_(uri) {}

  std::optional<QString> text(const QString& key) const {
    if (!query_.hasQueryItem(key)) return std::nullopt;
    return query_.queryItemValue(key, QUrl::FullyDecoded);
  }
  QString text(const QString& key, const QString& fallback) const { return text(key).value_or(fallback); }
  // A decimal integer; anything else counts as absent.
  std::optional<qint64> integer(const QString& key) const {
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    const auto value = text(key);
    if (!value || !decimal.match(*value).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 number = value->toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(number) : std::nullopt;
  }
  std::optional<int> smallInteger(const QString& key) const {
    // One result local: with early returns g++ 12 warns of a maybe-uninitialized read.
    std::optional<int> small;
    if (const auto value = integer(key); value && *value >= INT_MIN && *value <= INT_MAX)
      small = static_cast<int>(*value);
    return small;
  }
  // Present and not empty.
  std::optional<QString> required(const QString& key) const {
    const auto value = text(key);
    if (!value || value->isEmpty()) return std::nullopt;
    return value;
  }

 private:
  QUrlQuery query_;
};

// An address as it may appear in a log: no user info, query or fragment.
QString forLog(const QUrl& uri) {
  return uri.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QString forLog(const QString& text) {
  const QUrl uri(text);
  if (uri.isValid()) return forLog(uri);
  return text.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
}

}  // namespace

NavigationTargets& NavigationTargets::shared() {
  static NavigationTargets targets{{}, {}, [](const QUrl& uri) { return QDesktopServices::openUrl(uri); }};
  return targets;
}

namespace {

// The address as the browser gets it: http and https with a host only.
std::optional<QUrl> linkBrowserAddress(const QString& url) {
  const QUrl uri(url, QUrl::StrictMode);
  const QString scheme = uri.scheme().toLower();
  if (!uri.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || uri.host().isEmpty()) {
    qWarning().noquote() << "link: not opened in the browser (only http and https addresses are):" << forLog(url);
    return std::nullopt;
  }
  return uri;
}

bool linkOpenInSystemBrowser(const QUrl& uri) {
  const auto& open = NavigationTargets::shared().openInBrowser;
  if (open && open(uri)) return true;
  qInfo().noquote() << "link: the system could not open a browser for" << forLog(uri);
  return false;
}

}  // namespace

bool LinkNavigator::openInBrowser(const QString& url) {
  const std::optional<QUrl> uri = linkBrowserAddress(url);
  return uri && linkOpenInSystemBrowser(*uri);
}

bool LinkNavigator::openInBrowserOrSay(const QString& url) {
  const std::optional<QUrl> uri = linkBrowserAddress(url);
  if (!uri) return false;
  if (linkOpenInSystemBrowser(*uri)) return true;
  SnackBarMessenger::instance().show(QString::fromUtf8(kBrowserFailedText));
  return false;
}

PageSpec LinkNavigator::webPage(const QString& url, const QString& title, const QVariantMap& headers) {
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/shared/web_view/AppWebViewPage.qml"));
  spec.properties.insert(QStringLiteral("url"), url);
  spec.properties.insert(QStringLiteral("title"), title);
  if (!headers.isEmpty()) spec.properties.insert(QStringLiteral("headers"), headers);
  spec.transition = RouteTransition::SlideFromRight;
  return spec;
}

QCoro::Task<> LinkNavigator::openWebPage(Router& router, QString url, QString title, QVariantMap headers) {
  PageSpec page = webPage(url, title, headers);
  const QString name = QString::fromLatin1(kWebPageName);
  co_await router.pushModal(std::move(page), RouteKind::Page, name);
}

QCoro::Task<> LinkNavigator::navigate(QObject* context, QString jumpType, QString url, QString title) {
  if (url.isEmpty()) co_return;
  if (jumpType == QLatin1String("native")) {
    openNative(url);
  } else if (jumpType == QLatin1String("webview")) {
    Router* router = NavigationService::currentContext();
    if (router == nullptr) co_return;
    co_await openWebPage(*router, url, title);
  } else if (jumpType == QLatin1String("auth_webview")) {
    co_await openAuthWebPage(context, url, title);
  } else if (jumpType == QLatin1String("external")) {
    openInBrowserOrSay(url);
  }
}

void LinkNavigator::openNative(const QString& url) {
  const QUrl uri(url);
  if (!uri.isValid()) return;
  Router* router = NavigationService::currentContext();
  if (router == nullptr) return;
  const QString path = uri.path();
  const LinkQuery query(uri);

  if (path == QLatin1String("/video-player")) {
    const auto id = query.integer(QStringLiteral("albumResourceId"));
    if (!id) return;
    VideoPlayerInitializeFromApiEvent event;
    event.albumResourceType = query.text(QStringLiteral("albumResourceType"), QStringLiteral("video_album"));
    event.albumResourceId = *id;
    event.albumTitle = query.text(QStringLiteral("albumTitle"), QString());
    event.initialEpisodeIndex = query.smallInteger(QStringLiteral("initialEpisodeIndex"));
    if (NavigationTargets::shared().initializeVideoPlayer) NavigationTargets::shared().initializeVideoPlayer(event);
    router->push(path);
  } else if (path == QLatin1String("/audio-player")) {
    const auto id = query.integer(QStringLiteral("albumResourceId"));
    if (!id) return;
    MusicPlayerInitializeEvent event;
    event.albumResourceType = query.text(QStringLiteral("albumResourceType"), QStringLiteral("song_album"));
    event.albumResourceId = *id;
    event.albumName = query.text(QStringLiteral("albumName"));
    event.initialIndex = query.smallInteger(QStringLiteral("initialIndex")).value_or(0);
    if (NavigationTargets::shared().initializeMusicPlayer) NavigationTargets::shared().initializeMusicPlayer(event);
    router->push(path);
  } else if (path == QLatin1String("/album-detail")) {
    const auto resourceId = query.required(QStringLiteral("resourceId"));
    const auto resourceType = query.required(QStringLiteral("resourceType"));
    if (!resourceId || !resourceType) return;
    AlbumDetailParams params{*resourceId, *resourceType, query.text(QStringLiteral("albumName"), QString()), {}};
    router->push(path, QVariant::fromValue(params));
  } else if (path == QLatin1String("/category-detail")) {
    const auto categoryId = query.required(QStringLiteral("categoryId"));
    if (!categoryId) return;
    CategoryDetailParams params{*categoryId, query.text(QStringLiteral("categoryName"), QString()), {}};
    router->push(path, QVariant::fromValue(params));
  } else if (path == QLatin1String("/study-plan-detail")) {
    const auto planId = query.integer(QStringLiteral("planId"));
    if (!planId) return;
    router->push(path, QVariant::fromValue(*planId));
  } else {
    router->push(uri.hasQuery() ? path + QLatin1Char('?') + uri.query(QUrl::FullyEncoded) : path);
  }
}

QCoro::Task<> LinkNavigator::openAuthWebPage(QObject* context, QString url, QString title) {
  const ViewGuard view(context);
  std::optional<QString> token = co_await TokenStorageService::getToken();
  if (!token || token->isEmpty()) {
    if (!view.mounted()) co_return;
    Router* router = NavigationService::currentContext();
    if (router == nullptr) co_return;
    const QString login = QStringLiteral("/login");
    const QVariant signedIn = co_await router->push(login);
    if (signedIn.typeId() != QMetaType::Bool || !signedIn.toBool() || !view.mounted()) co_return;
    token = co_await TokenStorageService::getToken();
    if (!token || token->isEmpty()) co_return;
  }
  const QString deviceId = co_await DeviceInfoHelper::getDeviceId();
  if (!view.mounted()) co_return;
  Router* router = NavigationService::currentContext();
  if (router == nullptr) co_return;
  // The page opens either way; the token and device id go with it only where they may be sent.
  QVariantMap headers;
  if (WindowsWebView::acceptsAccountHeaders(QUrl(url, QUrl::TolerantMode))) {
    headers.insert(QStringLiteral("token"), *token);
    headers.insert(QStringLiteral("deviceId"), deviceId);
    headers.insert(QStringLiteral("v"), FlavorConfig::instance().appVersion);
    headers.insert(QStringLiteral("t"), DeviceInfoHelper::platformName());
  }
  co_await openWebPage(*router, url, title, headers);
}

void LinkNavigation::navigate(QObject* context, const QString& jumpType, const QString& url, const QString& title) {
  LinkNavigator::navigate(context, jumpType, url, title);
}

}  // namespace lk
