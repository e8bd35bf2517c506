#include "core/utils/resource_navigator.h"

#include "core/analytics/analytics_service.h"
#include "core/network/dio_client.h"
#include "core/network/navigation_service.h"
#include "core/utils/link_navigator.h"
#include "features/bookshelf/presentation/pages/album_detail_params.h"
#include "features/pdf_viewer/presentation/pdf_viewer_page_params.h"
#include "features/reading/presentation/reading_params.h"
#include "platform/http/http_client.h"
#include "platform/router/router.h"

#include <QPointer>

namespace lk {

namespace {

bool isMembershipRefusal(const HttpException& error) {
  if (!error.response() || !error.response()->hasJson()) return false;
  const auto& body = error.response()->json();
  if (!body.is_object()) return false;
  const auto code = body.find("code");
  return code != body.end() && code->is_number() && code->get<double>() == 4001.0;
}

// The "resourceUrl" of the reply's "result" object; the envelope is not examined.
QString resourceUrlOf(const HttpResponse& response) {
  if (!response.hasJson()) return QString();
  const auto& body = response.json();
  if (!body.is_object()) return QString();
  const auto result = body.find("result");
  if (result == body.end() || !result->is_object()) return QString();
  const auto url = result->find("resourceUrl");
  if (url == result->end() || !url->is_string()) return QString();
  return QString::fromStdString(url->get<std::string>());
}

}  // namespace

QCoro::Task<> ResourceNavigator::navigateToResource(QObject* context, std::optional<QString> author, qint64 id,
                                                    QString resourceType, QString title,
                                                    std::optional<QString> sourcePage) {
  if (sourcePage && !sourcePage->isEmpty())
    AnalyticsService::instance().trackResourceClick(QString::number(id), title, resourceType, *sourcePage);

  Router* router = NavigationService::currentContext();
  if (router == nullptr) co_return;
  QString location;
  QVariant extra;
  if (resourceType == QLatin1String("picture_book_group") || resourceType == QLatin1String("picture_book_album") ||
      resourceType == QLatin1String("download_resource_album")) {
    location = QStringLiteral("/album-detail");
    extra = QVariant::fromValue(AlbumDetailParams{QString::number(id), resourceType, title, std::nullopt});
  } else if (resourceType == QLatin1String("download_resource")) {
    co_await openDownloadResource(context, id, title);
    co_return;
  } else if (resourceType == QLatin1String("picture_book")) {
    location = QStringLiteral("/reading");
    extra = QVariant::fromValue(ReadingParams{id});
  } else if (resourceType == QLatin1String("video_album")) {
    VideoPlayerInitializeFromApiEvent event;
    event.albumResourceType = QStringLiteral("video_album");
    event.albumResourceId = id;
    event.albumTitle = title;
    if (NavigationTargets::shared().initializeVideoPlayer) NavigationTargets::shared().initializeVideoPlayer(event);
    location = QStringLiteral("/video-player");
  } else if (resourceType == QLatin1String("song_album")) {
    MusicPlayerInitializeEvent event;
    event.albumResourceType = QStringLiteral("song_album");
    event.albumResourceId = id;
    event.initialIndex = 0;
    event.albumName = title;
    event.artist = author;
    if (NavigationTargets::shared().initializeMusicPlayer) NavigationTargets::shared().initializeMusicPlayer(event);
    location = QStringLiteral("/audio-player");
  } else {
    co_return;
  }
  co_await router->push(location, extra);
}

QCoro::Task<> ResourceNavigator::openDownloadResource(QObject* context, qint64 id, QString title) {
  const QPointer<QObject> view(context);
  const bool bounded = context != nullptr;
  const auto mounted = [&view, bounded] { return !bounded || !view.isNull(); };

  QString resourceUrl;
  bool membershipRefused = false;
  try {
    RequestOptions options;
    options.queryParameters.append(qMakePair(QStringLiteral("resourceType"), QStringLiteral("download_resource")));
    options.queryParameters.append(qMakePair(QStringLiteral("resourceId"), QString::number(id)));
    const QString path = QString::fromLatin1(kDownloadUrlPath);
    const HttpResponse response = co_await DioClient::dio().get(path, std::move(options));
    resourceUrl = resourceUrlOf(response);
  } catch (const HttpException& error) {
    membershipRefused = isMembershipRefusal(error);
  } catch (const std::exception&) {
  }

  if (!mounted()) co_return;
  Router* router = NavigationService::currentContext();
  if (router == nullptr) co_return;
  if (membershipRefused) {
    const QString membership = QStringLiteral("/membership-purchase");
    co_await router->push(membership);
    co_return;
  }
  if (resourceUrl.isEmpty()) co_return;
  const QString pdf = QStringLiteral("/pdf-viewer");
  const QVariant extra = QVariant::fromValue(PdfViewerPageParams{title, resourceUrl});
  co_await router->push(pdf, extra);
}

}  // namespace lk
