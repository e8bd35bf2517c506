#include "features/bookshelf/presentation/pages/picture_library_page_state.h"

#include "core/network/navigation_service.h"
#include "core/services/auth_session_service.h"
#include "core/storage/token_storage_service.h"
#include "features/bookshelf/presentation/bookshelf_resource_navigation.h"
#include "platform/router/router.h"

namespace lk {

PictureLibraryPageState::PictureLibraryPageState(PictureLibraryBloc* bloc, QObject* page)
    : QObject(page), bloc_(bloc), page_(page), revision_(AuthSessionService::instance().authSessionRevision()) {
  connect(&AuthSessionService::instance(), &AuthSessionService::changed, this,
          &PictureLibraryPageState::sessionChanged);
  startSession();
}

SearchParams PictureLibraryPageState::searchParamsFor(const QString& language) {
  const QString name =
      language == QLatin1String("picture_book") ? QStringLiteral("英文绘本") : QStringLiteral("中文绘本");
  return SearchParams::category(language, name);
}

QCoro::Task<> PictureLibraryPageState::startSession() {
  QPointer<PictureLibraryPageState> self(this);
  const int revision = revision_;
  bool signedIn = false;
  try {
    signedIn = co_await TokenStorageService::hasValidToken();
  } catch (...) {
  }
  if (!self || !self->bloc_) co_return;
  // A late answer: the sign-in listener has already sent its own load.
  if (AuthSessionService::instance().authSessionRevision() != revision) co_return;
  self->bloc_->load(signedIn, false);
}

void PictureLibraryPageState::sessionChanged() {
  if (!bloc_) return;
  revision_ = AuthSessionService::instance().authSessionRevision();
  Q_EMIT closePanels();
  Q_EMIT sessionRevisionChanged();
  const auto& change = AuthSessionService::instance().lastChange();
  const bool signedIn = change && (change->type == AuthSessionChangeType::signedIn ||
                                   change->type == AuthSessionChangeType::membershipUpdated);
  bloc_->load(signedIn, true);
}

void PictureLibraryPageState::reload() {
  if (bloc_) bloc_->load(bloc_->isSignedIn(), false);
}

void PictureLibraryPageState::openSearch() {
  Q_EMIT closePanels();
  searchAndRefresh();
}

QCoro::Task<> PictureLibraryPageState::searchAndRefresh() {
  QPointer<PictureLibraryPageState> self(this);
  Router* router = NavigationService::currentContext();
  if (router == nullptr || !bloc_) co_return;
  const QString location = QStringLiteral("/search");
  const QVariant extra = QVariant::fromValue(searchParamsFor(bloc_->language()));
  co_await router->push(location, extra);
  if (self && self->bloc_) self->bloc_->refreshShelf();
}

void PictureLibraryPageState::shelfTapped() {
  if (!bloc_) return;
  if (!bloc_->isSignedIn()) {
    if (Router* router = NavigationService::currentContext()) router->push(QStringLiteral("/login"));
    return;
  }
  bloc_->toggleBookshelf();
}

void PictureLibraryPageState::bookTapped(int row) {
  if (!bloc_) return;
  const Book* book = bloc_->books()->bookAt(row);
  if (book == nullptr) return;
  Q_EMIT closePanels();
  BookshelfResourceNavigation::open(page_, *book, std::nullopt, QStringLiteral("picture_library"));
}

}  // namespace lk
