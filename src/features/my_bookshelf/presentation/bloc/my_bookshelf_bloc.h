#pragma once
// The my-bookshelf tab's controller: the user's shelf in pages of 20, with
// pull-to-refresh and load-more. A load raises a generation; answers of an
// older load or sign-in session are dropped, and one dropped because the
// sign-in changed starts a load for the new session instead of an error.
//
// QML reads `status` ("initial", "loading", "loaded", "error"), `errorMessage`,
// `books` (a BookListModel), `hasMore`, `isLoadingMore`, `loadMoreError` ("" for
// none), `refreshVersion`, and sends load(), refresh(), loadMore().
#include "features/bookshelf/presentation/models/book_list_model.h"
#include "features/my_bookshelf/domain/usecases/get_my_bookshelf_list_use_case.h"
#include "features/my_bookshelf/presentation/bloc/my_bookshelf_event.h"
#include "features/my_bookshelf/presentation/bloc/my_bookshelf_state.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lk {

class MyBookshelfBloc : public QObject, public Bloc<MyBookshelfEvent, MyBookshelfState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the my-bookshelf tab")
  Q_PROPERTY(QString status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY statusChanged)
  Q_PROPERTY(lk::BookListModel* books READ books CONSTANT)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY listChanged)
  Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY listChanged)
  Q_PROPERTY(QString loadMoreError READ loadMoreError NOTIFY listChanged)
  Q_PROPERTY(int refreshVersion READ refreshVersion NOTIFY listChanged)

 public:
  explicit MyBookshelfBloc(GetMyBookshelfListUseCase getList, QObject* parent = nullptr);

  // The number of the last page loaded.
  int page() const { return page_; }
  const MyBookshelfLoadedState* loaded() const { return std::get_if<MyBookshelfLoadedState>(&state()); }

  QString status() const;
  QString errorMessage() const;
  BookListModel* books() { return &books_; }
  bool hasMore() const { return loaded() && loaded()->hasMore; }
  bool isLoadingMore() const { return loaded() && loaded()->isLoadingMore; }
  QString loadMoreError() const { return loaded() ? loaded()->loadMoreError.value_or(QString()) : QString(); }
  int refreshVersion() const { return loaded() ? loaded()->refreshVersion : 0; }

  Q_INVOKABLE void load() { add(LoadMyBookshelfEvent{}); }
  Q_INVOKABLE void refresh() { add(RefreshMyBookshelfEvent{}); }
  Q_INVOKABLE void loadMore() { add(LoadMoreMyBookshelfEvent{}); }

 signals:
  void statusChanged();
  void listChanged();

 protected:
  void onStateChanged(const MyBookshelfState& previous, const MyBookshelfState& next) override;

 private:
  QCoro::Task<> onLoad(const LoadMyBookshelfEvent& event, Emitter<MyBookshelfState>& emitter);
  QCoro::Task<> onRefresh(const RefreshMyBookshelfEvent& event, Emitter<MyBookshelfState>& emitter);
  QCoro::Task<> onLoadMore(const LoadMoreMyBookshelfEvent& event, Emitter<MyBookshelfState>& emitter);
  // True when the answer must be dropped; an older session's answer starts a new load.
  // Callers test their emitter first: after a wait the controller may be gone.
  bool stale(int generation, int revision, bool sessionChanged);

  GetMyBookshelfListUseCase getList_;
  BookListModel books_;
  int page_ = 1;
  int generation_ = 0;
};

}  // namespace lk
