#pragma once
// The my-bookshelf tab's own operations: opening a tapped card (after the
// resource click) and the shelf list sheet.
#include "features/my_bookshelf/presentation/bloc/my_bookshelf_bloc.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace lk {

class MyBookshelfPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the my-bookshelf tab")
  Q_PROPERTY(lk::MyBookshelfBloc* bloc READ bloc CONSTANT)

 public:
  MyBookshelfPageState(MyBookshelfBloc* bloc, QObject* page);

  MyBookshelfBloc* bloc() const { return bloc_; }
  // `_onBookTap`: the card at `row`.
  Q_INVOKABLE void bookTapped(int row);

 private:
  QPointer<MyBookshelfBloc> bloc_;
  QPointer<QObject> page_;
};

}  // namespace lk
