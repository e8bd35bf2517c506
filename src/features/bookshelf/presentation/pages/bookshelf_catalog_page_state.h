#pragma once
// The bookshelf catalog page's own operations: it reloads its controller
// (forgetting the resolved sub category) at every sign-in change while the
// page lives, opens the search scoped to the catalog and opens tapped cards
// with the source page "bookshelf_catalog".
#include "features/bookshelf/presentation/bloc/bookshelf_catalog_bloc.h"
#include "features/bookshelf/presentation/pages/bookshelf_catalog_params.h"
#include "features/search/presentation/search_params.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

namespace lk {

class BookshelfCatalogPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the catalog route")
  Q_PROPERTY(lk::BookshelfCatalogBloc* bloc READ bloc CONSTANT)
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString searchHint READ searchHint CONSTANT)

 public:
  BookshelfCatalogPageState(BookshelfCatalogBloc* bloc, BookshelfCatalogParams params, QObject* page);

  static SearchParams searchParamsFor(const BookshelfCatalogParams& params);

  BookshelfCatalogBloc* bloc() const { return bloc_; }
  QString title() const { return params_.title; }
  QString searchHint() const { return QStringLiteral("在「%1」中搜索").arg(params_.title); }

  Q_INVOKABLE void openSearch();
  Q_INVOKABLE void bookTapped(int row);
  Q_INVOKABLE void memberTapped(int row, int childIndex);

 private:
  QPointer<BookshelfCatalogBloc> bloc_;
  BookshelfCatalogParams params_;
  QPointer<QObject> page_;
};

}  // namespace lk
