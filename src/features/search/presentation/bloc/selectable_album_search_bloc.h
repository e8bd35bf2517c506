#pragma once
// The search of albums the study-plan and listening pickers may choose: one
// tab per resource type with its own paging and errors. Handlers run
// unqueued; a new search raises the request counter and every answer of an
// older one is dropped. The picker's route makes one per opening over the
// root's SelectableAlbumSearchRepository.
#include "features/bookshelf/presentation/models/book_list_model.h"
#include "features/search/domain/repositories/selectable_album_search_repository.h"
#include "features/search/presentation/bloc/selectable_album_search_state.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace lk {

class SelectableAlbumSearchBloc : public QObject, public Bloc<SelectableAlbumSearchEvent, SelectableAlbumSearchState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the album picker's route")
  Q_PROPERTY(QString keyword READ keyword NOTIFY viewChanged)
  Q_PROPERTY(bool hasSearched READ hasSearched NOTIFY viewChanged)
  Q_PROPERTY(bool isSearching READ isSearching NOTIFY viewChanged)
  Q_PROPERTY(QVariantList resourceTypes READ resourceTypes NOTIFY viewChanged)
  Q_PROPERTY(QString selectedResourceType READ selectedResourceType NOTIFY viewChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY viewChanged)
  Q_PROPERTY(QString errorCode READ errorCode NOTIFY viewChanged)
  Q_PROPERTY(bool currentHasMore READ currentHasMore NOTIFY viewChanged)
  Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY viewChanged)
  Q_PROPERTY(QString currentPaginationError READ currentPaginationError NOTIFY viewChanged)

 public:
  static constexpr int kPageSize = 20;

  explicit SelectableAlbumSearchBloc(std::shared_ptr<SelectableAlbumSearchRepository> repository,
                                     QObject* parent = nullptr);
  ~SelectableAlbumSearchBloc() override;

  // The page size asked for after a page that reported `reported`: outside
  // 1..100 it is taken for broken and 20 is used.
  static int nextPageSize(qint64 reported);

  QString keyword() const { return state().keyword; }
  bool hasSearched() const { return state().hasSearched; }
  bool isSearching() const { return state().isSearching; }
  QVariantList resourceTypes() const;
  QString selectedResourceType() const { return state().selectedResourceType.value_or(QString()); }
  QString errorMessage() const { return state().errorMessage.value_or(QString()); }
  QString errorCode() const { return state().errorCode; }
  bool currentHasMore() const { return state().currentResult() && state().currentResult()->hasMore; }
  bool isLoadingMore() const { return state().isLoadingMore(); }
  QString currentPaginationError() const { return state().currentPaginationError().value_or(QString()); }
  Q_INVOKABLE lk::BookListModel* itemsModel(const QString& type);

  Q_INVOKABLE void search(const QString& keyword) { add(SelectableAlbumSearchSubmittedEvent{keyword}); }
  Q_INVOKABLE void selectType(const QString& type) { add(SelectableAlbumSearchTypeSelectedEvent{type}); }
  Q_INVOKABLE void loadMore() { add(SelectableAlbumSearchLoadMoreEvent{}); }

 Q_SIGNALS:
  void viewChanged();

 protected:
  void onStateChanged(const SelectableAlbumSearchState& previous, const SelectableAlbumSearchState& next) override;

 private:
  using AlbumEmitter = Emitter<SelectableAlbumSearchState>;
  QCoro::Task<> onSearch(const SelectableAlbumSearchSubmittedEvent& event, AlbumEmitter& emitter);
  QCoro::Task<> onSelectType(const SelectableAlbumSearchTypeSelectedEvent& event, AlbumEmitter& emitter);
  QCoro::Task<> onLoadMore(const SelectableAlbumSearchLoadMoreEvent& event, AlbumEmitter& emitter);

  std::shared_ptr<SelectableAlbumSearchRepository> repository_;
  int requestCounter_ = 0;
  std::map<QString, BookListModel*> models_;
};

}  // namespace lk
