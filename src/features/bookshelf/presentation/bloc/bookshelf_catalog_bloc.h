#pragma once
// The bookshelf catalog page's controller: every resource of one resource
// type (optionally one sub category named by its code), 20 a page, each
// identity once. Every load raises the generation, so an overtaken answer
// (an older load, a load-more during a reload) is dropped.
#include "features/bookshelf/domain/usecases/get_bookshelf_category_page.h"
#include "features/bookshelf/presentation/bloc/bookshelf_catalog_state.h"
#include "features/bookshelf/presentation/models/book_list_model.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace lk {

class BookshelfCatalogBloc : public QObject, public Bloc<BookshelfCatalogEvent, BookshelfCatalogState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the catalog route")
  Q_PROPERTY(QString status READ status NOTIFY viewChanged)
  Q_PROPERTY(bool unavailable READ unavailable NOTIFY viewChanged)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY viewChanged)
  Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY viewChanged)
  Q_PROPERTY(bool loadMoreFailed READ loadMoreFailed NOTIFY viewChanged)
  Q_PROPERTY(lk::BookListModel* books READ books CONSTANT)

 public:
  static constexpr int kPageSize = 20;

  BookshelfCatalogBloc(std::shared_ptr<GetBookshelfCategoryPage> getPage, QString resourceType,
                       std::optional<QString> subCategoryCode, QObject* parent = nullptr);

  const QString& resourceType() const { return resourceType_; }
  const BookshelfCatalogLoadedState* loaded() const { return std::get_if<BookshelfCatalogLoadedState>(&state()); }

  // The books in order, each identity key once (the first occurrence stays).
  static std::vector<Book> unique(const std::vector<Book>& books);

  QString status() const;
  bool unavailable() const;
  bool hasMore() const { return loaded() && loaded()->hasMore; }
  bool isLoadingMore() const { return loaded() && loaded()->isLoadingMore; }
  bool loadMoreFailed() const { return loaded() && loaded()->loadMoreFailed; }
  BookListModel* books() const { return books_; }

  Q_INVOKABLE void load(bool clear) { add(BookshelfCatalogLoadEvent{clear}); }
  Q_INVOKABLE void loadMore() { add(BookshelfCatalogLoadMoreEvent{}); }

 signals:
  void viewChanged();

 protected:
  void onStateChanged(const BookshelfCatalogState& previous, const BookshelfCatalogState& next) override;

 private:
  QCoro::Task<> onLoad(const BookshelfCatalogLoadEvent& event, Emitter<BookshelfCatalogState>& emitter);
  QCoro::Task<> onLoadMore(const BookshelfCatalogLoadMoreEvent& event, Emitter<BookshelfCatalogState>& emitter);

  std::shared_ptr<GetBookshelfCategoryPage> getPage_;
  QString resourceType_;
  std::optional<QString> subCategoryCode_;
  int generation_ = 0;
  BookListModel* books_;
};

}  // namespace lk
