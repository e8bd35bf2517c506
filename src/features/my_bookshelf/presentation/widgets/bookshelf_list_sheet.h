#pragma once
// The shelf list sheet: showBookshelfListSheet opens the user's whole shelf in
// an adaptive modal, browsed or managed, with a new BookshelfListBloc over the
// app-wide shelf repository that lives as long as the modal. The sheet follows
// sign-in changes while it is shown.
//
// C++: co_await BookshelfListSheets::showBookshelfListSheet(view, managing);
// QML: BookshelfListSheets.show(view, managing).then(…)
#include "features/my_bookshelf/domain/repositories/my_bookshelf_repository.h"
#include "features/my_bookshelf/presentation/bloc/bookshelf_list_bloc.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace lk {

// The sheet's own operations: opening a row's book, one at a time, then reloading.
class BookshelfListSheetState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by showBookshelfListSheet")

 public:
  // Opens a book and completes when its page closed.
  using Opener = std::function<QCoro::Task<>(QObject* context, Book book)>;

  BookshelfListSheetState(BookshelfListBloc* bloc, Opener opener, QObject* parent = nullptr);

  // `_openBook`: ignored while another open runs.
  Q_INVOKABLE void openBook(int row);
  bool isOpening() const { return opening_; }

 private:
  QCoro::Task<> open(Book book);

  QPointer<BookshelfListBloc> bloc_;
  Opener opener_;
  bool opening_ = false;
};

class BookshelfListSheets : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  static constexpr char kSheetUrl[] = "qrc:/Tavikora/features/my_bookshelf/presentation/widgets/BookshelfListSheet.qml";

  static QCoro::Task<> showBookshelfListSheet(QObject* context, bool managing);
  // The same over a given repository.
  static QCoro::Task<> showBookshelfListSheet(QObject* context, bool managing,
                                              std::shared_ptr<MyBookshelfRepository> repository);
  // How a row's book opens; the shared resource navigation by default.
  static void setOpener(BookshelfListSheetState::Opener opener);

  Q_INVOKABLE QCoro::QmlTask show(QObject* context, bool managing);
};

}  // namespace lk
