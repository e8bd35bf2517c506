#pragma once
// The category detail page's controller (also behind the study plan's album
// picker): one service category with its sub categories, 30 resources a page,
// cached per sub category so that going back to one shows it without a
// request. A full load raises the generation; answers of an older load, or
// that arrive after closing, are dropped.
//
// QML reads `status` ("initial", "loading", "loaded", "error"), the loaded
// state's category and selection, the selection's flags and `books`, and
// sends the events by name ("" or "__all__" choose the whole category).
#include "features/bookshelf/domain/usecases/get_category_detail_use_case.h"
#include "features/bookshelf/presentation/bloc/category_detail_state.h"
#include "features/bookshelf/presentation/models/book_list_model.h"
#include "features/search/presentation/search_params.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lk {

class CategoryDetailBloc : public QObject, public Bloc<CategoryDetailEvent, CategoryDetailState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the category route")
  Q_PROPERTY(QString status READ status NOTIFY viewChanged)
  Q_PROPERTY(QString errorType READ errorType NOTIFY viewChanged)
  Q_PROPERTY(QString categoryName READ categoryName NOTIFY viewChanged)
  Q_PROPERTY(QVariantList subCategories READ subCategories NOTIFY viewChanged)
  Q_PROPERTY(QString selectedSubCategoryId READ selectedSubCategoryId NOTIFY viewChanged)
  Q_PROPERTY(bool showPlaceholders READ showPlaceholders NOTIFY viewChanged)
  // The selected sub category's first page failed: the page shows an error with a retry.
  Q_PROPERTY(bool selectionFailed READ selectionFailed NOTIFY viewChanged)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY viewChanged)
  Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY viewChanged)
  Q_PROPERTY(QString searchHint READ searchHint NOTIFY viewChanged)
  Q_PROPERTY(lk::BookListModel* books READ books CONSTANT)

 public:
  static constexpr int kPageSize = 30;

  explicit CategoryDetailBloc(GetCategoryDetailUseCase getCategoryDetail,
                              std::optional<QString> initialSubCategoryCode = std::nullopt,
                              QObject* parent = nullptr);

  const CategoryDetailLoadedState* loaded() const { return std::get_if<CategoryDetailLoadedState>(&state()); }

  // "在「<category>」分类中搜索", or with a selected sub category
  // "在「<category>」中的「<sub category>」分类中搜索".
  static QString searchHintFor(const CategoryDetailLoadedState& state);
  // The category-scoped search of the page.
  static SearchParams searchParamsFor(const CategoryDetailLoadedState& state);

  QString status() const;
  QString errorType() const;
  QString categoryName() const;
  QVariantList subCategories() const;
  QString selectedSubCategoryId() const;
  bool showPlaceholders() const;
  bool selectionFailed() const { return loaded() && loaded()->isSelectionFailed(); }
  bool hasMore() const;
  bool isLoadingMore() const;
  QString searchHint() const;
  BookListModel* books() const { return books_; }

  Q_INVOKABLE void load(const QString& resourceType) { add(LoadCategoryDetailEvent{resourceType}); }
  Q_INVOKABLE void changeSubCategory(const QString& subCategoryId);
  Q_INVOKABLE void loadMore() { add(LoadMoreCategoryBooksEvent{}); }
  // Asks again for the selected sub category's first page.
  Q_INVOKABLE void retrySelection() {
    if (const CategoryDetailLoadedState* s = loaded())
      add(CategoryDetailChangeSubCategoryEvent{s->selectedSubCategoryId});
  }

 signals:
  void viewChanged();

 protected:
  void onStateChanged(const CategoryDetailState& previous, const CategoryDetailState& next) override;

 private:
  QCoro::Task<> onLoad(const LoadCategoryDetailEvent& event, Emitter<CategoryDetailState>& emitter);
  QCoro::Task<> onChangeSubCategory(const CategoryDetailChangeSubCategoryEvent& event,
                                    Emitter<CategoryDetailState>& emitter);
  QCoro::Task<> onLoadMore(const LoadMoreCategoryBooksEvent& event, Emitter<CategoryDetailState>& emitter);
  QCoro::Task<> loadSubCategoryData(CategorySelectionKey subCategoryId, Emitter<CategoryDetailState>& emitter);
  QString requestType() const;

  GetCategoryDetailUseCase getCategoryDetail_;
  std::optional<QString> initialSubCategoryCode_;
  int generation_ = 0;
  std::optional<std::vector<BookSubCategory>> keptSubCategories_;
  std::optional<QString> keptCategoryCode_;
  BookListModel* books_;
};

}  // namespace lk
