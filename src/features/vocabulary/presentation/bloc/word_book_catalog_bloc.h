#pragma once
// The word book selection page's controller: the category tree, the first
// selection (from an optional category id: a top-level category opens its
// first child, a direct child opens with its parent), and the books of the
// selection page by page. A category reply counts only while no later load
// started; a book reply only while no later load, first page or further page
// started, and only for the selection it was asked for.
#include "features/vocabulary/domain/repositories/word_study_repository.h"
#include "features/vocabulary/presentation/utils/word_book_list_model.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <variant>

namespace lk {

struct WordBookCatalogLoadEvent {
  bool operator==(const WordBookCatalogLoadEvent&) const = default;
};
struct WordBookCatalogSelectCategoryEvent {
  int categoryId = 0;
  bool operator==(const WordBookCatalogSelectCategoryEvent&) const = default;
};
struct WordBookCatalogSelectSubCategoryEvent {
  int categoryId = 0;
  bool operator==(const WordBookCatalogSelectSubCategoryEvent&) const = default;
};
struct WordBookCatalogLoadMoreEvent {
  bool operator==(const WordBookCatalogLoadMoreEvent&) const = default;
};

using WordBookCatalogEvent = std::variant<WordBookCatalogLoadEvent, WordBookCatalogSelectCategoryEvent,
                                          WordBookCatalogSelectSubCategoryEvent, WordBookCatalogLoadMoreEvent>;

struct WordBookCatalogInitialState {
  bool operator==(const WordBookCatalogInitialState&) const = default;
};
struct WordBookCatalogLoadingState {
  bool operator==(const WordBookCatalogLoadingState&) const = default;
};
struct WordBookCatalogLoadedState {
  std::vector<WordBookCategory> categories;
  std::optional<int> selectedCategoryId;
  std::optional<int> selectedSubCategoryId;
  std::vector<WordBook> books;
  int total = 0;
  int pageNo = 1;
  int pageSize = 20;
  bool isLoadingBooks = false;
  bool isLoadingMore = false;
  std::optional<QString> paginationError;
  QString paginationErrorCode = QStringLiteral("unknown");
  bool operator==(const WordBookCatalogLoadedState&) const = default;
};
struct WordBookCatalogErrorState {
  QString message;
  QString errorCode;
  bool operator==(const WordBookCatalogErrorState&) const = default;
};

using WordBookCatalogState = std::variant<WordBookCatalogInitialState, WordBookCatalogLoadingState,
                                          WordBookCatalogLoadedState, WordBookCatalogErrorState>;

// The first selection: (category id, sub-category id), or none.
struct WordBookCatalogSelection {
  int categoryId = 0;
  std::optional<int> subCategoryId;
  bool operator==(const WordBookCatalogSelection&) const = default;
};

class WordBookCatalogBloc : public QObject, public Bloc<WordBookCatalogEvent, WordBookCatalogState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the word book selection route")
  // "initial", "loading", "loaded" or "error"
  Q_PROPERTY(QString status READ status NOTIFY viewChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY viewChanged)
  Q_PROPERTY(int errorType READ errorType NOTIFY viewChanged)
  // { id (text), name } per top-level category.
  Q_PROPERTY(QVariantList categoryTabs READ categoryTabs NOTIFY viewChanged)
  // { id (text), label } per child of the selected category.
  Q_PROPERTY(QVariantList subCategoryPills READ subCategoryPills NOTIFY viewChanged)
  Q_PROPERTY(QString selectedCategoryId READ selectedCategoryId NOTIFY viewChanged)
  // Undefined when there is no sub-category.
  Q_PROPERTY(QVariant selectedSubCategoryId READ selectedSubCategoryId NOTIFY viewChanged)
  Q_PROPERTY(lk::WordBookListModel* books READ books CONSTANT)
  Q_PROPERTY(int total READ total NOTIFY viewChanged)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY viewChanged)
  Q_PROPERTY(bool isLoadingBooks READ isLoadingBooks NOTIFY viewChanged)
  Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY viewChanged)
  Q_PROPERTY(QString paginationError READ paginationError NOTIFY viewChanged)
  Q_PROPERTY(int paginationErrorType READ paginationErrorType NOTIFY viewChanged)

 public:
  WordBookCatalogBloc(std::shared_ptr<WordStudyRepository> repository, std::optional<int> initialCategoryId,
                      QObject* parent = nullptr);

  static std::optional<WordBookCatalogSelection> initialSelection(const std::vector<WordBookCategory>& categories,
                                                                  std::optional<int> initialCategoryId);

  QString status() const;
  QString errorMessage() const;
  int errorType() const;
  QVariantList categoryTabs() const;
  QVariantList subCategoryPills() const;
  QString selectedCategoryId() const;
  QVariant selectedSubCategoryId() const;
  WordBookListModel* books() { return &books_; }
  int total() const;
  bool hasMore() const;
  bool isLoadingBooks() const;
  bool isLoadingMore() const;
  QString paginationError() const;
  int paginationErrorType() const;

  Q_INVOKABLE void load() { add(WordBookCatalogLoadEvent{}); }
  // Ids as the tabs and pills carry them (text); one that is not a number is ignored.
  Q_INVOKABLE void selectCategory(const QString& id);
  Q_INVOKABLE void selectSubCategory(const QString& id);
  Q_INVOKABLE void loadMore() { add(WordBookCatalogLoadMoreEvent{}); }

 Q_SIGNALS:
  void viewChanged();
  // A loaded state with a new pagination error while books are shown.
  void paginationFailed(const QString& message);
  // Left the loaded state, or another category was selected.
  void categoryChanged();

 protected:
  void onStateChanged(const WordBookCatalogState& previous, const WordBookCatalogState& next) override;

 private:
  const WordBookCatalogLoadedState* loaded() const { return std::get_if<WordBookCatalogLoadedState>(&state()); }
  QCoro::Task<> onLoad(const WordBookCatalogLoadEvent& event, Emitter<WordBookCatalogState>& emitter);
  QCoro::Task<> onSelectCategory(const WordBookCatalogSelectCategoryEvent& event, Emitter<WordBookCatalogState>& emitter);
  QCoro::Task<> onSelectSubCategory(const WordBookCatalogSelectSubCategoryEvent& event,
                                    Emitter<WordBookCatalogState>& emitter);
  QCoro::Task<> onLoadMore(const WordBookCatalogLoadMoreEvent& event, Emitter<WordBookCatalogState>& emitter);
  QCoro::Task<> loadFirstPage(int targetId, WordBookCatalogLoadedState started, Emitter<WordBookCatalogState>& emitter);

  std::shared_ptr<WordStudyRepository> repository_;
  std::optional<int> initialCategoryId_;
  int catalogLoadCounter_ = 0;
  int bookRequestCounter_ = 0;
  WordBookListModel books_;
};

}  // namespace lk
