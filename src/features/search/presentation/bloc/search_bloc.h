#pragma once
// The controller of the search entry page (history, hot keywords) and of a
// result page (one tab per resource type, paged per tab). Handlers run
// unqueued; a request counter decides which answers may still be shown: a
// new search or page load raises it, a next page takes its present value.
// The history lives in the key-value store under "search_history".
#include "features/bookshelf/presentation/models/book_list_model.h"
#include "features/search/domain/repositories/search_repository.h"
#include "features/search/presentation/bloc/search_event.h"
#include "features/search/presentation/bloc/search_state.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>

namespace lk {

class SearchBloc : public QObject, public Bloc<SearchEvent, SearchState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the search pages")
  Q_PROPERTY(QString stateKind READ stateKind NOTIFY viewChanged)
  Q_PROPERTY(QStringList historyKeywords READ historyKeywords NOTIFY viewChanged)
  Q_PROPERTY(QStringList hotKeywords READ hotKeywords NOTIFY viewChanged)
  Q_PROPERTY(QString displayHint READ displayHint NOTIFY viewChanged)
  Q_PROPERTY(QString keyword READ keyword NOTIFY viewChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY viewChanged)
  Q_PROPERTY(QVariantList tabs READ tabs NOTIFY viewChanged)
  // The result's types alone: changes only when the tabs themselves change, so
  // per-tab lists (and their scroll offsets) live as long as their tab.
  Q_PROPERTY(QStringList tabTypes READ tabTypes NOTIFY tabTypesChanged)
  Q_PROPERTY(int currentTabIndex READ currentTabIndex NOTIFY viewChanged)
  Q_PROPERTY(QString currentType READ currentType NOTIFY viewChanged)
  Q_PROPERTY(int currentItemCount READ currentItemCount NOTIFY viewChanged)
  Q_PROPERTY(bool currentHasMore READ currentHasMore NOTIFY viewChanged)
  Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY viewChanged)
  Q_PROPERTY(bool hasLoadMoreError READ hasLoadMoreError NOTIFY viewChanged)
  Q_PROPERTY(QString currentLoadMoreError READ currentLoadMoreError NOTIFY viewChanged)

 public:
  static constexpr int kPageSize = 20;
  static constexpr int kHistoryLimit = 10;
  static constexpr const char* kHistoryKey = "search_history";

  // Without a repository the controller builds its own over the shared API client.
  explicit SearchBloc(std::shared_ptr<SearchRepository> repository = {}, QObject* parent = nullptr);
  ~SearchBloc() override;

  // The tab name of an album-scope search's one type.
  static QString resourceTypeName(const QString& type);

  // "initial", "pageLoaded", "loading", "empty", "error" or "loaded".
  QString stateKind() const;
  QStringList historyKeywords() const;
  QStringList hotKeywords() const;
  QString displayHint() const;
  QString keyword() const;
  QString errorMessage() const;
  // [{type, name, label}] of the loaded result, label with the total when shown.
  QVariantList tabs() const;
  QStringList tabTypes() const { return tabTypes_; }
  int currentTabIndex() const;
  QString currentType() const;
  int currentItemCount() const;
  bool currentHasMore() const;
  bool isLoadingMore() const;
  bool hasLoadMoreError() const;
  QString currentLoadMoreError() const;
  // The cards loaded so far for a type (one model per type, kept while the result lives).
  Q_INVOKABLE lk::BookListModel* itemsModel(const QString& type);
  // The book of a type's row, as a card map (QML hands it back on a tap).
  const SearchResultLoadedState* loaded() const { return std::get_if<SearchResultLoadedState>(&state()); }

  Q_INVOKABLE void addSearchHistory(const QString& keyword) { add(AddSearchHistoryEvent{keyword}); }
  Q_INVOKABLE void clearSearchHistory() { add(ClearSearchHistoryEvent{}); }
  Q_INVOKABLE void changeSearchTab(int index) { add(ChangeSearchTabEvent{index}); }
  Q_INVOKABLE void loadMoreSearchResults() { add(LoadMoreSearchResultsEvent{}); }

 Q_SIGNALS:
  void viewChanged();
  void tabTypesChanged();

 protected:
  void onStateChanged(const SearchState& previous, const SearchState& next) override;

 private:
  QCoro::Task<> onLoadPageData(const LoadSearchPageDataEvent& event, Emitter<SearchState>& emitter);
  QCoro::Task<> onSearch(const SearchResourcesEvent& event, Emitter<SearchState>& emitter);
  QCoro::Task<> onAddHistory(const AddSearchHistoryEvent& event, Emitter<SearchState>& emitter);
  QCoro::Task<> onClearHistory(const ClearSearchHistoryEvent& event, Emitter<SearchState>& emitter);
  QCoro::Task<> onChangeTab(const ChangeSearchTabEvent& event, Emitter<SearchState>& emitter);
  QCoro::Task<> onLoadMore(const LoadMoreSearchResultsEvent& event, Emitter<SearchState>& emitter);

  bool isCurrentRequest(int id, const Emitter<SearchState>& emitter) const {
    return !emitter.isDone() && id == requestCounter_;
  }
  static QStringList readHistory();
  static void saveHistory(const QString& keyword);
  static QStringList withKeywordInFront(QStringList list, const QString& keyword);
  void syncModels();

  std::shared_ptr<SearchRepository> repository_;
  int requestCounter_ = 0;
  std::map<QString, BookListModel*> models_;
  QStringList tabTypes_;
};

}  // namespace lk
