#include "features/bookshelf/presentation/bookshelf_resource_navigation.h"

#include "core/analytics/analytics_service.h"
#include "core/network/navigation_service.h"
#include "core/utils/link_navigator.h"
#include "core/utils/resource_navigator.h"
#include "features/bookshelf/domain/entities/resource_type.h"
#include "features/bookshelf/presentation/book_view_data.h"
#include "features/bookshelf/presentation/pages/album_detail_params.h"
#include "platform/router/router.h"
#include "shared/widgets/modal_content.h"
#include "shared/widgets/snack_bar_messenger.h"

#include <QPointer>
#include <QUrl>

namespace lk {

namespace {

bool isUsableBookshelfJumpUrl(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")) &&
         !url.host().isEmpty();
}

}  // namespace

BookshelfResourceNavigation::BookshelfResourceNavigation(QObject* parent) : QObject(parent) { ensureQmlTaskType(); }

void BookshelfResourceNavigation::showUnavailable() {
  SnackBarMessenger::instance().show(QString::fromUtf8(kUnavailableMessage), kUnavailableMessageMs);
}

QCoro::Task<> BookshelfResourceNavigation::open(QObject* context, Book book, std::optional<Book> parent,
                                                std::optional<QString> sourcePage) {
  const QString source = sourcePage.value_or(QStringLiteral("bookshelf"));
  QPointer<QObject> guard(context);
  const bool bounded = context != nullptr;
  if (book.jumpType == JumpType::jumpOut) {
    if (!book.jumpInfo || !isUsableBookshelfJumpUrl(book.jumpInfo->jumpUrl)) {
      showUnavailable();
      co_return;
    }
    AnalyticsService::instance().trackResourceClick(QString::number(book.id), book.title, book.resourceType, source);
    const JumpInfo info = *book.jumpInfo;
    const QString jumpType = info.needAuth ? QStringLiteral("auth_webview") : QStringLiteral("webview");
    const QString title = info.jumpTitle.value_or(book.title);
    co_await LinkNavigator::navigate(context, jumpType, info.jumpUrl, title);
    co_return;
  }
  if (book.jumpType == JumpType::native) {
    if (parent && parent->resourceType == QLatin1String("picture_book_group") &&
        book.resourceType == QLatin1String("picture_book_album")) {
      AnalyticsService::instance().trackResourceClick(QString::number(book.id), book.title, book.resourceType,
                                                      source);
      Router* router = NavigationService::currentContext();
      if (router == nullptr || (bounded && !guard)) co_return;
      AlbumDetailParams params{QString::number(parent->id), QStringLiteral("picture_book_group"), parent->title,
                               QString::number(book.id)};
      const QString location = QStringLiteral("/album-detail");
      const QVariant extra = QVariant::fromValue(params);
      co_await router->push(location, extra);
      co_return;
    }
    co_await ResourceNavigator::navigateToResource(context, book.author, book.id, book.resourceType, book.title,
                                                   source);
    co_return;
  }
  showUnavailable();
}

QCoro::QmlTask BookshelfResourceNavigation::open(QObject* context, const QVariantMap& book, const QVariantMap& parent,
                                                 const QString& sourcePage) {
  std::optional<Book> parentBook;
  if (!parent.isEmpty()) parentBook = BookViewData::fromVariant(parent);
  std::optional<QString> source;
  if (!sourcePage.isEmpty()) source = sourcePage;
  return open(context, BookViewData::fromVariant(book), std::move(parentBook), std::move(source));
}

}  // namespace lk
