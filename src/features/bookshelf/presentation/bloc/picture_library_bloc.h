#pragma once
// The picture library's controller. One view model per library language
// ("picture_book", "picture_chinese_book"): switching back to a language
// shows it at once. Entry details, book lists (30 a page) and shelf statuses
// are kept in keyed maps for the controller's life.
//
// Handlers run concurrently; staleness is settled by three counters and by
// storing each result under the key computed when its request started:
//   generation         raised by a catalogue load and a switch to a cached
//                      language; drops catalogue, detail, books and checks
//   reset generation   raised by a full reset (sign-in changed, or a reset
//                      without keeping languages); drops shelf changes
//   shelf refresh gen. raised by a shelf refresh; drops checks and the
//                      shelf statuses seeded from a detail
// Every emission first copies the shelf map into each cached language, so
// all languages share one shelf map.
#include "features/bookshelf/domain/usecases/get_album_books_use_case.h"
#include "features/bookshelf/domain/usecases/get_picture_library_catalog_use_case.h"
#include "features/bookshelf/domain/usecases/get_resource_info_use_case.h"
#include "features/bookshelf/domain/usecases/picture_library_bookshelf_use_cases.h"
#include "features/bookshelf/presentation/bloc/picture_library_state.h"
#include "features/bookshelf/presentation/models/book_list_model.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lk {

class PictureLibraryBloc : public QObject, public Bloc<PictureLibraryEvent, PictureLibraryState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the picture library route")
  Q_PROPERTY(QString language READ language NOTIFY viewChanged)
  Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY viewChanged)
  Q_PROPERTY(QString catalogStatus READ catalogStatus NOTIFY viewChanged)
  Q_PROPERTY(QVariantList catalog READ catalog NOTIFY viewChanged)
  Q_PROPERTY(QString selectedResourceKey READ selectedResourceKey NOTIFY viewChanged)
  Q_PROPERTY(bool selectedIsGroup READ selectedIsGroup NOTIFY viewChanged)
  Q_PROPERTY(QString resourceStatus READ resourceStatus NOTIFY viewChanged)
  Q_PROPERTY(QVariantList albums READ albums NOTIFY viewChanged)
  Q_PROPERTY(QString selectedAlbumPill READ selectedAlbumPill NOTIFY viewChanged)
  Q_PROPERTY(QString toolsLabel READ toolsLabel NOTIFY viewChanged)
  Q_PROPERTY(QString currentViewKey READ currentViewKey NOTIFY viewChanged)
  Q_PROPERTY(QString booksStatus READ booksStatus NOTIFY viewChanged)
  Q_PROPERTY(bool booksHasMore READ booksHasMore NOTIFY viewChanged)
  Q_PROPERTY(bool booksLoadingMore READ booksLoadingMore NOTIFY viewChanged)
  Q_PROPERTY(bool booksLoadMoreFailed READ booksLoadMoreFailed NOTIFY viewChanged)
  Q_PROPERTY(QString shelfButtonLabel READ shelfButtonLabel NOTIFY viewChanged)
  Q_PROPERTY(bool shelfButtonEnabled READ shelfButtonEnabled NOTIFY viewChanged)
  Q_PROPERTY(bool shelfInBookshelf READ shelfInBookshelf NOTIFY viewChanged)
  Q_PROPERTY(lk::BookListModel* books READ books CONSTANT)

 public:
  static constexpr char kAllAlbumsPill[] = "library-all";

  PictureLibraryBloc(PictureLibraryBookshelfUseCases bookshelf, GetAlbumBooksUseCase getAlbumBooks,
                     GetPictureLibraryCatalogUseCase getCatalog, GetResourceInfoUseCase getResourceInfo,
                     QString language, QObject* parent = nullptr);

  const PictureLibraryViewModel& viewModel() const { return state().viewModel; }

  // The tools row's label: the album's title, or for a group the chosen
  // album's name ("全部" when none or not listed), with " · <total>本" once
  // the books are ready.
  static QString toolsLabelFor(const PictureLibraryState& state);
  // The shelf button's label and whether it takes taps.
  static std::pair<QString, bool> shelfButtonFor(const PictureLibraryShelfViewModel& shelf);
  // A copy whose pending reads are forgotten (loading details and lists back
  // to initial, no list loading more, no shelf status loading).
  static PictureLibraryViewModel withoutPendingReads(PictureLibraryViewModel viewModel);

  QString language() const { return viewModel().language; }
  bool isSignedIn() const { return viewModel().isSignedIn; }
  QString catalogStatus() const { return pictureLibraryLoadStatusName(viewModel().catalogStatus); }
  QVariantList catalog() const;
  QString selectedResourceKey() const { return viewModel().selectedResourceKey.value_or(QString()); }
  bool selectedIsGroup() const;
  QString resourceStatus() const { return pictureLibraryLoadStatusName(state().resourceState().status); }
  QVariantList albums() const;
  QString selectedAlbumPill() const;
  QString toolsLabel() const { return toolsLabelFor(state()); }
  QString currentViewKey() const { return state().currentViewKey().value_or(QString()); }
  QString booksStatus() const { return pictureLibraryLoadStatusName(state().currentBooks().status); }
  bool booksHasMore() const { return state().currentBooks().hasMore; }
  bool booksLoadingMore() const { return state().currentBooks().isLoadingMore; }
  bool booksLoadMoreFailed() const { return state().currentBooks().loadMoreFailed; }
  QString shelfButtonLabel() const { return shelfButtonFor(state().currentShelf()).first; }
  bool shelfButtonEnabled() const { return shelfButtonFor(state().currentShelf()).second; }
  bool shelfInBookshelf() const { return state().currentShelf().inBookshelf.value_or(false); }
  BookListModel* books() const { return books_; }

  Q_INVOKABLE void load(bool isSignedIn, bool resetSelection) {
    add(PictureLibraryLoadEvent{isSignedIn, resetSelection});
  }
  Q_INVOKABLE void changeLanguage(const QString& language) {
    add(PictureLibraryChangeLanguageEvent{language, viewModel().isSignedIn});
  }
  Q_INVOKABLE void selectResource(const QString& resourceType, qint64 resourceId) {
    add(PictureLibrarySelectResourceEvent{resourceType, resourceId});
  }
  // "" or "library-all" choose all albums of the group.
  Q_INVOKABLE void selectAlbum(const QString& albumId);
  Q_INVOKABLE void retryResource() { add(PictureLibraryRetryResourceEvent{}); }
  Q_INVOKABLE void retryBooks() { add(PictureLibraryRetryBooksEvent{}); }
  Q_INVOKABLE void loadMore() { add(PictureLibraryLoadMoreEvent{}); }
  Q_INVOKABLE void toggleBookshelf() { add(PictureLibraryToggleBookshelfEvent{}); }
  Q_INVOKABLE void refreshShelf() { add(PictureLibraryRefreshShelfEvent{}); }

 signals:
  void viewChanged();
  // A one-time message for the snack bar.
  void messageRaised(const QString& message);

 protected:
  void onStateChanged(const PictureLibraryState& previous, const PictureLibraryState& next) override;

 private:
  using PictureEmitter = Emitter<PictureLibraryState>;

  QCoro::Task<> onLoad(const PictureLibraryLoadEvent& event, PictureEmitter& emitter);
  QCoro::Task<> onChangeLanguage(const PictureLibraryChangeLanguageEvent& event, PictureEmitter& emitter);
  QCoro::Task<> onSelectResource(const PictureLibrarySelectResourceEvent& event, PictureEmitter& emitter);
  QCoro::Task<> onSelectAlbum(const PictureLibrarySelectAlbumEvent& event, PictureEmitter& emitter);
  QCoro::Task<> onRetryResource(const PictureLibraryRetryResourceEvent& event, PictureEmitter& emitter);
  QCoro::Task<> onRetryBooks(const PictureLibraryRetryBooksEvent& event, PictureEmitter& emitter);
  QCoro::Task<> onLoadMore(const PictureLibraryLoadMoreEvent& event, PictureEmitter& emitter);
  QCoro::Task<> onToggleBookshelf(const PictureLibraryToggleBookshelfEvent& event, PictureEmitter& emitter);
  QCoro::Task<> onRefreshShelf(const PictureLibraryRefreshShelfEvent& event, PictureEmitter& emitter);

  QCoro::Task<> loadCatalog(QString language, bool isSignedIn, bool resetSelection, bool keepLanguages,
                            PictureEmitter& emitter);
  QCoro::Task<> loadResource(PictureLibraryItemEntity entry, int generation, bool retry, PictureEmitter& emitter);
  QCoro::Task<> loadBooks(int generation, bool more, bool retry, PictureEmitter& emitter);
  QCoro::Task<> loadBooksAndShelf(int generation, PictureEmitter& emitter);
  QCoro::Task<> checkCurrentShelf(int generation, PictureEmitter& emitter);
  QCoro::Task<> checkShelf(PictureLibraryShelfTarget target, QString key, int generation, PictureEmitter& emitter);
  // Callers test their emitter first: once it is done the controller may be gone.
  bool valid(int generation) const;
  void emitViewModel(PictureLibraryViewModel viewModel, const PictureEmitter& emitter);

  PictureLibraryBookshelfUseCases bookshelf_;
  GetAlbumBooksUseCase getAlbumBooks_;
  GetPictureLibraryCatalogUseCase getCatalog_;
  GetResourceInfoUseCase getResourceInfo_;
  int generation_ = 0;
  int resetGeneration_ = 0;
  int shelfRefreshGeneration_ = 0;
  std::map<QString, PictureLibraryViewModel> languageViews_;
  BookListModel* books_;
};

}  // namespace lk
