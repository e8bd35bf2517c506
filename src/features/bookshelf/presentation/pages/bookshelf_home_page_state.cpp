#include "features/bookshelf/presentation/pages/bookshelf_home_page_state.h"

#include "app/main_scaffold/visibility_notifier.h"
#include "core/network/navigation_service.h"
#include "core/services/auth_session_service.h"
#include "features/bookshelf/presentation/book_view_data.h"
#include "features/bookshelf/presentation/bookshelf_resource_navigation.h"
#include "features/bookshelf/presentation/pages/bookshelf_catalog_params.h"
#include "features/bookshelf/presentation/pages/category_detail_params.h"
#include "features/bookshelf/presentation/pages/picture_library_params.h"
#include "features/media_player/presentation/music_player_page_params.h"
#include "features/my_bookshelf/presentation/widgets/bookshelf_list_sheet.h"
#include "features/popup/presentation/popup_service.h"
#include "features/search/presentation/search_params.h"
#include "features/vocabulary/domain/entities/word_book_select_params.h"
#include "platform/router/router.h"
#include "shared/widgets/refresh_controller.h"
#include "shared/widgets/snack_bar_messenger.h"

#include <QLoggingCategory>

namespace lk {

namespace {

Q_LOGGING_CATEGORY(lcBookshelfHomePage, "lk.bookshelf.home.page")

bool homePageIsPictureBook(const QString& resourceType) {
  return resourceType == QLatin1String("picture_book") || resourceType == QLatin1String("picture_chinese_book");
}

}  // namespace

BookshelfHomePageState::BookshelfHomePageState(BookshelfHomeBloc* bloc, QObject* page, VisibilityNotifier* isVisible,
                                               Callbacks callbacks)
    : QObject(page), bloc_(bloc), page_(page), isVisible_(isVisible), callbacks_(std::move(callbacks)) {
  sessionRevision_ = AuthSessionService::instance().authSessionRevision();
  connect(&AuthSessionService::instance(), &AuthSessionService::changed, this, &BookshelfHomePageState::sessionChanged);
  if (isVisible_) {
    visible_ = isVisible_->value();
    connect(isVisible_, &VisibilityNotifier::valueChanged, this, &BookshelfHomePageState::visibilityChanged);
  }
  QPointer<BookshelfHomePageState> self(this);
  networkRestored_ = std::make_shared<const std::function<void()>>([self] {
    if (self) self->networkRestored();
  });
  NetworkMonitorService::addOnNetworkRestoredCallback(networkRestored_);
  if (bloc_) {
    connect(bloc_, &BookshelfHomeBloc::retainedRefreshFailure, this, [self] {
      SnackBarMessenger::instance().show(QString::fromUtf8(kRetainedFailureText), SnackBarMessenger::kDefaultDurationMs,
                                         QStringLiteral("重试"), [self] {
                                           if (self) self->networkRestored();
                                         });
    });
    bloc_->add(BookshelfHomeLoadEvent{});
  }
  PopupService::checkAndShow(page);
}

BookshelfHomePageState::~BookshelfHomePageState() {
  NetworkMonitorService::removeOnNetworkRestoredCallback(networkRestored_);
}

// --- outside signals --------------------------------------------------------

void BookshelfHomePageState::sessionChanged() {
  const int revision = AuthSessionService::instance().authSessionRevision();
  if (revision == sessionRevision_) return;
  sessionRevision_ = revision;
  emit sessionRevisionChanged();
  if (bloc_ && !bloc_->isClosed()) bloc_->add(BookshelfHomeLoadEvent{true, false, nullptr});
}

void BookshelfHomePageState::visibilityChanged() {
  const bool visible = isVisible_ && isVisible_->value();
  if (visible && !visible_) refreshShelfIfShown();
  visible_ = visible;
}

void BookshelfHomePageState::refreshShelfIfShown() {
  if (bloc_ && !bloc_->isClosed()) bloc_->refreshShelf();
}

void BookshelfHomePageState::networkRestored() { runNetworkRestored(); }

QCoro::Task<> BookshelfHomePageState::runNetworkRestored() {
  try {
    co_await refresh(/*networkRestored=*/true);
  } catch (const std::exception& e) {
    qCWarning(lcBookshelfHomePage) << "refresh failed:" << e.what();
  }
}

bool BookshelfHomePageState::refreshSucceeded(const BookshelfHomeState& state) {
  if (state.hasConfigError) return false;
  for (const auto& [key, section] : state.sections) {
    if (section.refreshFailed || section.status == BookshelfSectionStatus::error) return false;
  }
  return true;
}

QCoro::Task<bool> BookshelfHomePageState::refresh(bool networkRestored) {
  QPointer<BookshelfHomePageState> self(this);
  QPointer<BookshelfHomeBloc> bloc = bloc_;
  if (!bloc) co_return true;
  try {
    const BookshelfHomeState result = co_await bloc->refresh(networkRestored);
    co_return refreshSucceeded(result);
  } catch (const BookshelfHomeStateError&) {
    // The controller closed with the page: nothing is left to report to.
    if (!self) co_return true;
    throw;
  }
}

void BookshelfHomePageState::pullRefresh(RefreshController* controller) {
  runPullRefresh(QPointer<RefreshController>(controller));
}

QCoro::Task<> BookshelfHomePageState::runPullRefresh(QPointer<RefreshController> controller) {
  bool succeeded = false;
  try {
    succeeded = co_await refresh(false);
  } catch (const std::exception& e) {
    qCWarning(lcBookshelfHomePage) << "pull to refresh failed:" << e.what();
  }
  if (controller) controller->finishRefresh(succeeded ? RefreshController::Success : RefreshController::Failure);
}

// --- taps -------------------------------------------------------------------

QCoro::Task<QVariant> BookshelfHomePageState::pushAndWait(QString location, QVariant extra) {
  Router* router = NavigationService::currentContext();
  if (router == nullptr) co_return QVariant();
  QCoro::Task<QVariant> push = router->push(location, extra);
  QVariant result = co_await std::move(push);
  co_return result;
}

void BookshelfHomePageState::searchTapped() {
  Router* router = NavigationService::currentContext();
  if (router == nullptr) return;
  router->push(QStringLiteral("/search"), QVariant::fromValue(SearchParams::global()));
}

void BookshelfHomePageState::entryTapped(const QString& entryKey) {
  if (!bloc_) return;
  if (const auto entry = bloc_->entry(entryKey)) openEntry(*entry);
}

QCoro::Task<> BookshelfHomePageState::openEntry(BookshelfHomeEntry entry) {
  const QString& key = entry.entryKey;
  if (key == QLatin1String("picture_library") || key == QLatin1String("chinese_picture_books")) {
    if (!entry.resourceType || !homePageIsPictureBook(*entry.resourceType)) co_return;
    QCoro::Task<> open = openLibrary(*entry.resourceType);
    co_await std::move(open);
    co_return;
  }
  if (key == QLatin1String("listening")) {
    Router* router = NavigationService::currentContext();
    if (router)
      router->push(QStringLiteral("/audio-player"), QVariant::fromValue(MusicPlayerPageParams::recentListening()));
    co_return;
  }
  if (key == QLatin1String("vocabulary")) {
    if (callbacks_.openVocabulary) callbacks_.openVocabulary();
    co_return;
  }
  if (key == QLatin1String("study_plan")) {
    if (callbacks_.openStudyPlan) callbacks_.openStudyPlan();
    co_return;
  }
  if (!entry.resourceType) co_return;
  QCoro::Task<> open = openCatalog(entry.title, *entry.resourceType, entry.subCategoryCode, std::nullopt);
  co_await std::move(open);
}

void BookshelfHomePageState::moreTapped(const QString& sectionKey) {
  if (!bloc_) return;
  if (const auto section = bloc_->section(sectionKey)) openMore(*section);
}

QCoro::Task<> BookshelfHomePageState::openMore(BookshelfHomeSection section) {
  if (section.isMyBookshelf()) {
    co_await openShelf(false);
    co_return;
  }
  if (!section.resourceType) co_return;
  QCoro::Task<> open =
      openCatalog(section.title, *section.resourceType, section.subCategoryCode, section.morePresentation);
  co_await std::move(open);
}

QCoro::Task<> BookshelfHomePageState::openCatalog(QString title, QString resourceType,
                                                  std::optional<QString> subCategoryCode,
                                                  std::optional<QString> presentation) {
  QPointer<BookshelfHomePageState> self(this);
  const bool pictureBook = homePageIsPictureBook(resourceType);
  const QString shown = presentation.value_or(QString());
  if (shown == QLatin1String("library_split") && pictureBook && !subCategoryCode) {
    QCoro::Task<> open = openLibrary(resourceType);
    co_await std::move(open);
    co_return;
  }
  if (shown == QLatin1String("category_list") || (shown != QLatin1String("existing_catalog") && pictureBook)) {
    const BookshelfCatalogParams params{resourceType, title, subCategoryCode};
    QCoro::Task<QVariant> push = pushAndWait(QStringLiteral("/bookshelf-catalog"), QVariant::fromValue(params));
    co_await std::move(push);
  } else {
    const CategoryDetailParams params{resourceType, title, subCategoryCode};
    QCoro::Task<QVariant> push = pushAndWait(QStringLiteral("/category-detail"), QVariant::fromValue(params));
    co_await std::move(push);
  }
  if (self) self->refreshShelfIfShown();
}

QCoro::Task<> BookshelfHomePageState::openLibrary(QString resourceType) {
  QPointer<BookshelfHomePageState> self(this);
  const PictureLibraryParams params{resourceType};
  QCoro::Task<QVariant> push = pushAndWait(QStringLiteral("/picture-library"), QVariant::fromValue(params));
  co_await std::move(push);
  if (self) self->refreshShelfIfShown();
}

void BookshelfHomePageState::addToShelfTapped() { addToShelf(); }

QCoro::Task<> BookshelfHomePageState::addToShelf() {
  QPointer<BookshelfHomePageState> self(this);
  const bool signedIn = co_await requireShelfLogin();
  if (!signedIn || !self) co_return;
  QCoro::Task<> open = self->openLibrary(QStringLiteral("picture_book"));
  co_await std::move(open);
}

void BookshelfHomePageState::manageShelfTapped() { openShelf(true); }

QCoro::Task<> BookshelfHomePageState::openShelf(bool managing) {
  QPointer<BookshelfHomePageState> self(this);
  if (managing) {
    const bool signedIn = co_await requireShelfLogin();
    if (!signedIn) co_return;
  }
  if (!self || !self->page_) co_return;
  QCoro::Task<> sheet = BookshelfListSheets::showBookshelfListSheet(self->page_.data(), managing);
  co_await std::move(sheet);
  if (self) self->refreshShelfIfShown();
}

QCoro::Task<bool> BookshelfHomePageState::requireShelfLogin() {
  if (bloc_ && bloc_->state().config && bloc_->state().config->scope.isSignedIn()) co_return true;
  QCoro::Task<QVariant> push = pushAndWait(QStringLiteral("/login"), QVariant());
  co_await std::move(push);
  co_return false;
}

void BookshelfHomePageState::retrySection(const QString& sectionKey) {
  if (bloc_ && !bloc_->isClosed()) bloc_->retrySection(sectionKey);
}

void BookshelfHomePageState::bookTapped(const QVariantMap& book) { openBook(book); }

QCoro::Task<> BookshelfHomePageState::openBook(QVariantMap book) {
  QPointer<BookshelfHomePageState> self(this);
  const Book opened = BookViewData::fromVariant(book);
  QCoro::Task<> open = BookshelfResourceNavigation::open(page_, opened);
  co_await std::move(open);
  if (self) self->refreshShelfIfShown();
}

void BookshelfHomePageState::wordBooksTapped(int categoryId) {
  openWordBooks(categoryId >= 0 ? std::optional<int>(categoryId) : std::nullopt);
}

QCoro::Task<> BookshelfHomePageState::openWordBooks(std::optional<int> categoryId) {
  if (openingWordBooks_) co_return;
  openingWordBooks_ = true;
  QPointer<BookshelfHomePageState> self(this);
  // The guard is cleared however the page ends.
  struct ClearGuard {
    QPointer<BookshelfHomePageState> owner;
    ~ClearGuard() {
      if (owner) owner->openingWordBooks_ = false;
    }
  } clearGuard{self};
  WordBookSelectParams params;
  params.categoryId = categoryId;
  QCoro::Task<QVariant> push = pushAndWait(QStringLiteral("/word-book-select"), QVariant::fromValue(params));
  const QVariant result = co_await std::move(push);
  bool isNumber = false;
  const int planId = result.toInt(&isNumber);
  if (self && isNumber && planId > 0 && self->callbacks_.wordBookSelected) self->callbacks_.wordBookSelected(planId);
}

}  // namespace lk
