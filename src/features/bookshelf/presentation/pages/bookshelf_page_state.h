#pragma once
// The classic bookshelf page's own operations (its QML view holds none):
// it starts the first load, asks for a pop-up notice, reloads when the
// network comes back, records the page's clicks and opens what the user taps.
// It lives as long as the page.
#include "core/services/network_monitor_service.h"
#include "features/bookshelf/presentation/bloc/bookshelf_bloc.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

namespace lk {

class BookListModel;

class BookshelfPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the classic bookshelf tab")
  Q_PROPERTY(lk::BookshelfBloc* bloc READ bloc CONSTANT)

 public:
  // `page` is the view (bounds navigation and the pop-up notice).
  BookshelfPageState(BookshelfBloc* bloc, QObject* page);
  ~BookshelfPageState() override;

  BookshelfBloc* bloc() const { return bloc_; }

  // `_onCategorySelected`: records the click and selects the category; the
  // view then moves its pager to the category's index (returned, -1 when none).
  Q_INVOKABLE int categorySelected(const QString& categoryId);
  // `_onBookTap`: a card of `model` at `row`.
  Q_INVOKABLE void bookTapped(lk::BookListModel* model, int row);
  // A member tile of the collection at `row`: its album detail with that member selected.
  Q_INVOKABLE void subBookTapped(lk::BookListModel* model, int row, int childIndex);
  Q_INVOKABLE void searchTapped();
  Q_INVOKABLE void bannerTapped(int index);
  Q_INVOKABLE void categoryMoreTapped();
  Q_INVOKABLE void subCategoryChosen(const QString& categoryId, const QString& pillId);
  Q_INVOKABLE void subCategoryMoreTapped(const QString& categoryId);
  // `_onRetry` / `_onNetworkRestored`.
  Q_INVOKABLE void retry();

 private:
  QPointer<BookshelfBloc> bloc_;
  QPointer<QObject> page_;
  NetworkRestoredCallback networkRestored_;
};

}  // namespace lk
