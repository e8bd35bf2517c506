#pragma once
// The one way the bookshelf's lists open a resource card:
//   jumpOut  an http(s) link with a host opens in the in-app web page (with
//            the account headers when needAuth), after a resource click;
//   native   a picture_book_album card inside a picture_book_group opens
//            the group's album page on that sub-album (after a click);
//            anything else goes to ResourceNavigator, which reports the click;
//   other    "该资源暂不可用" in a snack bar for 4 s, as for a link that is
//            not usable.
// QML: BookshelfResourceNavigation.open(view, book, parent, sourcePage),
// with books as BookViewData maps; it returns a QmlTask that completes when
// the opened page closes.
#include "features/bookshelf/domain/entities/book.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lk {

class BookshelfResourceNavigation : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static constexpr const char* kUnavailableMessage = "该资源暂不可用";
  static constexpr int kUnavailableMessageMs = 4000;

  explicit BookshelfResourceNavigation(QObject* parent = nullptr);

  static QCoro::Task<> open(QObject* context, Book book, std::optional<Book> parent = std::nullopt,
                            std::optional<QString> sourcePage = std::nullopt);
  // `parent` may be undefined/empty; `sourcePage` empty means "bookshelf".
  Q_INVOKABLE QCoro::QmlTask open(QObject* context, const QVariantMap& book, const QVariantMap& parent = {},
                                  const QString& sourcePage = {});

 private:
  static void showUnavailable();
};

}  // namespace lk
