#pragma once
// The album detail page's controller: one album or picture-book group with
// its sub albums, the books of every visited sub album (30 a page, cached per
// list key), and the shelf status of the album and of each sub album, changed
// optimistically and put back when the change fails.
//
// Every load raises the generation and so does every sign-in change (which
// then loads the album again for the new session with the same sub album);
// each handler re-checks the generation after every wait and drops stale
// answers. A per-key change counter makes a shelf check that started before a
// toggle drop its answer.
//
// QML reads the view properties (all raised by `viewChanged`) and `books` (the
// selected list), hears `bookshelfErrorRaised` (snack bar) and `loadFinished`
// (ends a running load-more), and sends the events by name.
#include "features/bookshelf/domain/usecases/get_album_books_use_case.h"
#include "features/bookshelf/domain/usecases/get_resource_info_use_case.h"
#include "features/bookshelf/presentation/bloc/album_detail_state.h"
#include "features/bookshelf/presentation/models/book_list_model.h"
#include "features/my_bookshelf/domain/repositories/my_bookshelf_repository.h"
#include "features/search/presentation/search_params.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace lk {

class AlbumDetailBloc : public QObject, public Bloc<AlbumDetailEvent, AlbumDetailState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the album route")
  Q_PROPERTY(QString status READ status NOTIFY viewChanged)
  Q_PROPERTY(QString resourceType READ resourceType NOTIFY viewChanged)
  Q_PROPERTY(QString albumName READ albumName NOTIFY viewChanged)
  Q_PROPERTY(QString description READ description NOTIFY viewChanged)
  Q_PROPERTY(QVariantList subAlbums READ subAlbums NOTIFY viewChanged)
  Q_PROPERTY(QString selectedSubAlbumId READ selectedSubAlbumId NOTIFY viewChanged)
  Q_PROPERTY(bool hasAllOption READ hasAllOption NOTIFY viewChanged)
  Q_PROPERTY(bool showSubAlbums READ showSubAlbums NOTIFY viewChanged)
  Q_PROPERTY(bool supportsBookshelf READ supportsBookshelf NOTIFY viewChanged)
  Q_PROPERTY(bool inBookshelfKnown READ inBookshelfKnown NOTIFY viewChanged)
  Q_PROPERTY(bool inBookshelf READ inBookshelf NOTIFY viewChanged)
  Q_PROPERTY(bool isUpdatingBookshelf READ isUpdatingBookshelf NOTIFY viewChanged)
  // "placeholders", "error", "empty" or "books": what the books area shows.
  Q_PROPERTY(QString booksView READ booksView NOTIFY viewChanged)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY viewChanged)
  Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY viewChanged)
  Q_PROPERTY(bool showEarTraining READ showEarTraining NOTIFY viewChanged)
  Q_PROPERTY(QString searchHint READ searchHint NOTIFY viewChanged)
  Q_PROPERTY(lk::BookListModel* books READ books CONSTANT)

 public:
  AlbumDetailBloc(QString albumName, std::shared_ptr<MyBookshelfRepository> myBookshelf,
                  GetAlbumBooksUseCase getAlbumBooks, GetResourceInfoUseCase getResourceInfo,
                  QObject* parent = nullptr);

  // Raises the generation and stops following sign-in changes, then closes.
  void close();

  const AlbumDetailLoadedState* loaded() const { return std::get_if<AlbumDetailLoadedState>(&state()); }

  // The album-scoped search of the page.
  static SearchParams searchParamsFor(const AlbumDetailLoadedState& state);
  static QString searchHintFor(const AlbumDetailLoadedState& state);

  QString status() const;
  QString resourceType() const;
  QString albumName() const;
  QString description() const;
  QVariantList subAlbums() const;
  QString selectedSubAlbumId() const;
  bool hasAllOption() const;
  bool showSubAlbums() const;
  bool supportsBookshelf() const;
  bool inBookshelfKnown() const;
  bool inBookshelf() const;
  bool isUpdatingBookshelf() const;
  QString booksView() const;
  bool hasMore() const;
  bool isLoadingMore() const;
  bool showEarTraining() const;
  QString searchHint() const;
  BookListModel* books() const { return books_; }

  // "" or "__all__" choose all albums of a group.
  Q_INVOKABLE void changeSubAlbum(const QString& subAlbumId);
  Q_INVOKABLE void retryBooks();
  Q_INVOKABLE void loadMore() { add(LoadMoreAlbumBooksEvent{}); }
  Q_INVOKABLE void toggleBookshelf() { add(AlbumDetailToggleBookshelfEvent{}); }
  Q_INVOKABLE void retry() { add(AlbumDetailRetryEvent{}); }

 signals:
  void viewChanged();
  void bookshelfErrorRaised(const QString& message);
  // A load of the selected list ended (the refresh container's load is done).
  void loadFinished(bool hasMore);

 protected:
  void onStateChanged(const AlbumDetailState& previous, const AlbumDetailState& next) override;

 private:
  QCoro::Task<> onLoad(const LoadAlbumDetailEvent& event, Emitter<AlbumDetailState>& emitter);
  QCoro::Task<> onChangeSubAlbum(const ChangeSubAlbumEvent& event, Emitter<AlbumDetailState>& emitter);
  QCoro::Task<> onLoadSubAlbumBooks(const LoadSubAlbumBooksEvent& event, Emitter<AlbumDetailState>& emitter);
  QCoro::Task<> onLoadMore(const LoadMoreAlbumBooksEvent& event, Emitter<AlbumDetailState>& emitter);
  QCoro::Task<> onToggleBookshelf(const AlbumDetailToggleBookshelfEvent& event, Emitter<AlbumDetailState>& emitter);
  QCoro::Task<> onRetry(const AlbumDetailRetryEvent& event, Emitter<AlbumDetailState>& emitter);

  QCoro::Task<> loadBooks(std::optional<QString> subAlbumId, bool loadMore, Emitter<AlbumDetailState>& emitter);
  QCoro::Task<> refreshShelfStatus(int generation, Emitter<AlbumDetailState>& emitter);
  // The loaded state while `generation` is current (callers test their
  // emitter first: after it is done the controller may be gone).
  const AlbumDetailLoadedState* latest(int generation) const;
  std::optional<bool> recordedStatus(const QString& shelfKey) const;
  void sessionChanged();

  QString routeAlbumName_;
  std::shared_ptr<MyBookshelfRepository> myBookshelf_;
  GetAlbumBooksUseCase getAlbumBooks_;
  GetResourceInfoUseCase getResourceInfo_;
  std::optional<LoadAlbumDetailEvent> lastLoad_;
  int generation_ = 0;
  std::map<QString, std::optional<bool>> shelfStatus_;
  std::map<QString, int> changeCounters_;
  std::set<QString> shelfInFlight_;
  std::set<QString> loadMoreInFlight_;
  bool supportsBookshelf_ = false;
  BookListModel* books_;
};

}  // namespace lk
