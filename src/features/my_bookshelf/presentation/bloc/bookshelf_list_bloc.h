#pragma once
// The shelf list sheet's controller: the whole of the user's shelf in pages of
// 20, browsed (read-only) or managed (rows can be removed). A removal reloads
// every page shown; a failed removal leaves the list as the service holds it
// and says so. Full loads and sign-in changes raise a generation; work started
// under an older one is dropped.
//
// QML reads `status` ("loading", "signedOut", "error", "ready"), `items` (a
// BookListModel), `hasMore`, `busy`, `removingKey` ("" for none), `message`
// ("" for none), `reloadFailed`, `readOnly`, and sends load(), loadMore(),
// remove(type, id), sessionChanged(signedIn).
#include "features/bookshelf/presentation/models/book_list_model.h"
#include "features/my_bookshelf/domain/usecases/get_my_bookshelf_list_use_case.h"
#include "features/my_bookshelf/domain/usecases/remove_my_bookshelf_item_use_case.h"
#include "features/my_bookshelf/presentation/bloc/bookshelf_list_state.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lk {

class BookshelfListBloc : public QObject, public Bloc<BookshelfListEvent, BookshelfListState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by showBookshelfListSheet")
  Q_PROPERTY(QString status READ status NOTIFY changed)
  Q_PROPERTY(lk::BookListModel* items READ items CONSTANT)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(QString removingKey READ removingKey NOTIFY changed)
  Q_PROPERTY(QString message READ message NOTIFY changed)
  Q_PROPERTY(bool reloadFailed READ reloadFailed NOTIFY changed)
  Q_PROPERTY(bool readOnly READ readOnly CONSTANT)

 public:
  static constexpr char kReloadFailedMessage[] = "书架更新失败，请重试。";
  static constexpr char kLoadMoreFailedMessage[] = "加载更多失败，请重试。";
  static constexpr char kRemoveFailedMessage[] = "移出失败，请重试。";

  BookshelfListBloc(std::shared_ptr<MyBookshelfRepository> repository, bool readOnly, QObject* parent = nullptr);

  const BookshelfListReadyState* ready() const { return std::get_if<BookshelfListReadyState>(&state()); }
  QString status() const;
  BookListModel* items() { return &items_; }
  bool hasMore() const { return ready() && ready()->hasMore; }
  bool busy() const { return ready() && ready()->busy; }
  QString removingKey() const { return ready() ? ready()->removingKey.value_or(QString()) : QString(); }
  QString message() const { return ready() ? ready()->message.value_or(QString()) : QString(); }
  bool reloadFailed() const { return ready() && ready()->reloadFailed; }
  bool readOnly() const { return readOnly_; }

  Q_INVOKABLE void load() { add(BookshelfListLoadEvent{}); }
  Q_INVOKABLE void loadMore() { add(BookshelfListLoadMoreEvent{}); }
  Q_INVOKABLE void remove(const QString& resourceType, qint64 resourceId) {
    add(BookshelfListRemoveEvent{resourceType, resourceId});
  }
  Q_INVOKABLE void sessionChanged(bool signedIn) { add(BookshelfListSessionChangedEvent{signedIn}); }

 signals:
  void changed();

 protected:
  void onStateChanged(const BookshelfListState& previous, const BookshelfListState& next) override;

 private:
  QCoro::Task<> onLoad(const BookshelfListLoadEvent& event, Emitter<BookshelfListState>& emitter);
  QCoro::Task<> onMore(const BookshelfListLoadMoreEvent& event, Emitter<BookshelfListState>& emitter);
  QCoro::Task<> onRemove(const BookshelfListRemoveEvent& event, Emitter<BookshelfListState>& emitter);
  QCoro::Task<> onSessionChanged(const BookshelfListSessionChangedEvent& event, Emitter<BookshelfListState>& emitter);
  QCoro::Task<> reloadPages(std::optional<BookshelfListReadyState> previous, int generation,
                            Emitter<BookshelfListState>& emitter);
  // Callers test their emitter first: after a wait the controller may be gone.
  bool current(int generation) const { return generation == generation_; }
  static std::vector<Book> unique(const std::vector<Book>& books);

  GetMyBookshelfListUseCase getList_;
  RemoveMyBookshelfItemUseCase remove_;
  bool readOnly_;
  int generation_ = 0;
  BookListModel items_;
};

}  // namespace lk
