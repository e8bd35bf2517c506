#pragma once
// The picture library page's own operations. At creation it asks whether a
// valid token is stored and, unless the sign-in moved meanwhile, loads the
// library; at every sign-in change it reloads with the selection reset (the
// page then forgets its scroll positions: `sessionRevision` changes). It opens
// the search (and refreshes the shelf state when that page closes), the
// sign-in page for a signed-out shelf tap, and tapped books.
#include "features/bookshelf/presentation/bloc/picture_library_bloc.h"
#include "features/search/presentation/search_params.h"

#include <QtQml/qqmlregistration.h>
#include <QCoroTask>
#include <QObject>
#include <QPointer>

namespace lk {

class PictureLibraryPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the picture library route")
  Q_PROPERTY(lk::PictureLibraryBloc* bloc READ bloc CONSTANT)
  Q_PROPERTY(int sessionRevision READ sessionRevision NOTIFY sessionRevisionChanged)

 public:
  PictureLibraryPageState(PictureLibraryBloc* bloc, QObject* page);

  static SearchParams searchParamsFor(const QString& language);

  PictureLibraryBloc* bloc() const { return bloc_; }
  int sessionRevision() const { return revision_; }

  Q_INVOKABLE void openSearch();
  Q_INVOKABLE void shelfTapped();
  Q_INVOKABLE void bookTapped(int row);
  Q_INVOKABLE void reload();

 signals:
  void sessionRevisionChanged();
  // The page closes its album panel.
  void closePanels();

 private:
  QCoro::Task<> startSession();
  QCoro::Task<> searchAndRefresh();
  void sessionChanged();

  QPointer<PictureLibraryBloc> bloc_;
  QPointer<QObject> page_;
  int revision_ = 0;
};

}  // namespace lk
