#pragma once
// The word-book search page's controller. Every accepted search raises a
// generation and clears the hits at once; a first page lands only while its
// search is the newest, a further page only while its search is the newest
// and the keyword and page number are still those it was asked for.
#include "features/vocabulary/domain/repositories/word_book_search_repository.h"
#include "features/vocabulary/presentation/utils/word_book_list_model.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <variant>

namespace lk {

struct WordBookSearchSubmittedEvent {
  QString keyword;
  bool operator==(const WordBookSearchSubmittedEvent&) const = default;
};
struct WordBookSearchLoadMoreEvent {
  bool operator==(const WordBookSearchLoadMoreEvent&) const = default;
};
using WordBookSearchEvent = std::variant<WordBookSearchSubmittedEvent, WordBookSearchLoadMoreEvent>;

struct WordBookSearchState {
  QString keyword;
  bool hasSearched = false;
  bool isSearching = false;
  bool isLoadingMore = false;
  std::vector<WordBook> books;
  int total = 0;
  int pageNo = 1;
  int pageSize = 20;
  std::optional<QString> errorMessage;
  QString errorCode = QStringLiteral("unknown");
  std::optional<QString> paginationError;

  bool hasMore() const { return int(books.size()) < total; }
  bool operator==(const WordBookSearchState&) const = default;
};

class WordBookSearchBloc : public QObject, public Bloc<WordBookSearchEvent, WordBookSearchState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the word book search route")
  // "idle", "searching", "error", "empty" or "results": the page body.
  Q_PROPERTY(QString body READ body NOTIFY viewChanged)
  Q_PROPERTY(QString keyword READ keyword NOTIFY viewChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY viewChanged)
  Q_PROPERTY(int errorType READ errorType NOTIFY viewChanged)
  Q_PROPERTY(lk::WordBookListModel* books READ books CONSTANT)
  Q_PROPERTY(int total READ total NOTIFY viewChanged)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY viewChanged)
  Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY viewChanged)
  Q_PROPERTY(QString paginationError READ paginationError NOTIFY viewChanged)

 public:
  explicit WordBookSearchBloc(std::shared_ptr<WordBookSearchRepository> repository, QObject* parent = nullptr);

  QString body() const;
  QString keyword() const { return state().keyword; }
  QString errorMessage() const { return state().errorMessage.value_or(QString()); }
  int errorType() const;
  WordBookListModel* books() { return &books_; }
  int total() const { return state().total; }
  bool hasMore() const { return state().hasMore(); }
  bool isLoadingMore() const { return state().isLoadingMore; }
  QString paginationError() const { return state().paginationError.value_or(QString()); }

  Q_INVOKABLE void search(const QString& keyword) { add(WordBookSearchSubmittedEvent{keyword}); }
  Q_INVOKABLE void loadMore() { add(WordBookSearchLoadMoreEvent{}); }

 Q_SIGNALS:
  void viewChanged();
  void paginationFailed(const QString& message);

 protected:
  void onStateChanged(const WordBookSearchState& previous, const WordBookSearchState& next) override;

 private:
  QCoro::Task<> onSearch(const WordBookSearchSubmittedEvent& event, Emitter<WordBookSearchState>& emitter);
  QCoro::Task<> onLoadMore(const WordBookSearchLoadMoreEvent& event, Emitter<WordBookSearchState>& emitter);

  std::shared_ptr<WordBookSearchRepository> repository_;
  int generation_ = 0;
  WordBookListModel books_;
};

}  // namespace lk
