#include "features/my_bookshelf/presentation/widgets/bookshelf_list_sheet.h"

#include "core/network/navigation_service.h"
#include "core/services/auth_session_service.h"
#include "features/bookshelf/presentation/bookshelf_resource_navigation.h"
#include "lanternkit.h"
#include "shared/widgets/adaptive_modals.h"

namespace lk {

namespace {

BookshelfListSheetState::Opener& bookshelfListOpener() {
  static BookshelfListSheetState::Opener opener = [](QObject* context, Book book) -> QCoro::Task<> {
    QCoro::Task<> open = BookshelfResourceNavigation::open(context, book, std::nullopt, QStringLiteral("my_bookshelf"));
    co_await std::move(open);
  };
  return opener;
}

QCoro::Task<QVariant> showBookshelfListSheetForQml(QObject* context, bool managing) {
  co_await BookshelfListSheets::showBookshelfListSheet(context, managing);
  co_return QVariant();
}

}  // namespace

BookshelfListSheetState::BookshelfListSheetState(BookshelfListBloc* bloc, Opener opener, QObject* parent)
    : QObject(parent), bloc_(bloc), opener_(std::move(opener)) {}

void BookshelfListSheetState::openBook(int row) {
  if (opening_ || !bloc_) return;
  const Book* book = bloc_->items()->bookAt(row);
  if (book == nullptr) return;
  open(*book);
}

QCoro::Task<> BookshelfListSheetState::open(Book book) {
  opening_ = true;
  QPointer<BookshelfListSheetState> self(this);
  const Opener opener = opener_;
  try {
    co_await opener(this, book);
  } catch (const std::exception& e) {
    qWarning("shelf list: the book could not be opened: %s", e.what());
  }
  if (!self) co_return;
  opening_ = false;
  // Back from the book: the shelf may have changed meanwhile.
  if (bloc_ && !bloc_->isClosed()) bloc_->load();
}

void BookshelfListSheets::setOpener(BookshelfListSheetState::Opener opener) {
  bookshelfListOpener() = std::move(opener);
}

QCoro::Task<> BookshelfListSheets::showBookshelfListSheet(QObject* context, bool managing) {
  Lanternkit* root = Lanternkit::current();
  if (root == nullptr) co_return;
  co_await showBookshelfListSheet(context, managing, root->myBookshelfRepository());
}

QCoro::Task<> BookshelfListSheets::showBookshelfListSheet(QObject* context, bool managing,
                                                         std::shared_ptr<MyBookshelfRepository> repository) {
  (void)context;
  Router* router = NavigationService::currentContext();
  if (router == nullptr || !repository) co_return;
  auto* bloc = new BookshelfListBloc(std::move(repository), !managing);
  auto* state = new BookshelfListSheetState(bloc, bookshelfListOpener(), bloc);
  QPointer<BookshelfListBloc> guard(bloc);
  const QMetaObject::Connection session =
      QObject::connect(&AuthSessionService::instance(), &AuthSessionService::changed, bloc, [guard] {
        const auto& change = AuthSessionService::instance().lastChange();
        if (!guard || !change) return;
        guard->sessionChanged(change->type == AuthSessionChangeType::signedIn ||
                              change->type == AuthSessionChangeType::membershipUpdated);
      });
  bloc->load();
  QVariantMap properties{{QStringLiteral("managing"), managing},
                         {QStringLiteral("bloc"), QVariant::fromValue(bloc)},
                         {QStringLiteral("sheetState"), QVariant::fromValue(state)}};
  ModalContent content = ModalContent::fromUrl(QUrl(QString::fromLatin1(kSheetUrl)), properties);
  AdaptiveModalOptions options;
  options.name = QStringLiteral("bookshelf-list");
  co_await AdaptiveModals::showAdaptiveModal(*router, std::move(content), options);
  QObject::disconnect(session);
  if (guard) {
    guard->close();
    guard->deleteLater();
  }
}

QCoro::QmlTask BookshelfListSheets::show(QObject* context, bool managing) {
  ensureQmlTaskType();
  return showBookshelfListSheetForQml(context, managing);
}

}  // namespace lk
