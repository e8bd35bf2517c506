#include "features/vocabulary/presentation/pages/vocabulary_page_state.h"

#include "app/main_scaffold/auth_session_change_notifier.h"
#include "app/main_scaffold/main_scaffold_pages.h"
#include "core/network/navigation_service.h"
#include "core/storage/token_storage_service.h"
#include "features/vocabulary/presentation/utils/word_book_view.h"
#include "features/vocabulary/presentation/widgets/word_book_bottom_sheet.h"
#include "features/vocabulary/presentation/widgets/word_study_entry_sheet.h"
#include "features/vocabulary/presentation/widgets/word_study_plan_sheet.h"
#include "lanternkit.h"
#include "platform/router/router.h"
#include "shared/widgets/refresh_controller.h"
#include "shared/widgets/snack_bar_messenger.h"

namespace lk {

namespace {

bool vocabularyPageSettlesPull(const VocabularyState& state) {
  if (const auto* loaded = std::get_if<VocabularyLoadedState>(&state)) return !loaded->isRefreshing;
  return std::holds_alternative<VocabularyEmptyState>(state) || std::holds_alternative<VocabularyErrorState>(state);
}

// A plan id the routes and sheets return, when they return one.
std::optional<int> vocabularyPagePlanId(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  bool ok = false;
  const int id = value.toInt(&ok);
  return ok ? std::optional<int>(id) : std::nullopt;
}

}  // namespace

VocabularyPageState::VocabularyPageState(VocabularyBloc* bloc, QObject* page)
    : QObject(page), bloc_(bloc), page_(page) {
  if (!bloc_) return;
  connect(bloc_, &VocabularyBloc::stateTransition, this, &VocabularyPageState::onTransition);
  bloc_->loadData();
}

VocabularyListenerReaction VocabularyPageState::react(const VocabularyState& previous, const VocabularyState& next,
                                                      bool pullInProgress) {
  VocabularyListenerReaction reaction;
  const bool settles = pullInProgress && vocabularyPageSettlesPull(next);
  const auto* loaded = std::get_if<VocabularyLoadedState>(&next);
  const auto* wasLoaded = std::get_if<VocabularyLoadedState>(&previous);
  if (settles) {
    reaction.finishesPull = true;
    reaction.pullSucceeded =
        !std::holds_alternative<VocabularyErrorState>(next) && !(loaded && loaded->actionError);
  }
  if (loaded && loaded->actionError && (!wasLoaded || settles || loaded->actionError != wasLoaded->actionError))
    reaction.snackBar = loaded->actionError;
  return reaction;
}

RefreshController* VocabularyPageState::refreshController() const { return refreshController_; }

void VocabularyPageState::setRefreshController(RefreshController* controller) {
  if (refreshController_ == controller) return;
  refreshController_ = controller;
  Q_EMIT refreshControllerChanged();
}

void VocabularyPageState::onTransition() {
  if (!bloc_) return;
  const VocabularyListenerReaction reaction = react(bloc_->previousState(), bloc_->state(), pullInProgress_);
  if (reaction.finishesPull) {
    pullInProgress_ = false;
    Q_EMIT pullInProgressChanged();
    if (refreshController_)
      refreshController_->finishRefresh(reaction.pullSucceeded ? RefreshController::Success : RefreshController::Failure);
  }
  if (reaction.snackBar) SnackBarMessenger::instance().show(*reaction.snackBar);
}

void VocabularyPageState::pullToRefresh() {
  if (pullInProgress_ || !bloc_) return;
  pullInProgress_ = true;
  Q_EMIT pullInProgressChanged();
  bloc_->refresh();
}

void VocabularyPageState::sessionChanged() {
  if (bloc_) bloc_->sessionChanged();
}

void VocabularyPageState::retry() {
  if (bloc_) bloc_->refresh();
}

Router* VocabularyPageState::router() { return NavigationService::currentContext(); }

void VocabularyPageState::addWordBook() { runAddWordBook(); }

QCoro::Task<> VocabularyPageState::runAddWordBook() {
  QPointer<VocabularyPageState> self(this);
  Router* nav = router();
  if (!nav) co_return;
  QCoro::Task<QVariant> push = nav->push(QStringLiteral("/word-book-select"));
  const QVariant result = co_await std::move(push);
  const std::optional<int> planId = vocabularyPagePlanId(result);
  if (!self || !planId || !self->bloc_) co_return;
  self->bloc_->refresh(*planId);
}

void VocabularyPageState::switchWordBook() { runSwitchWordBook(); }

QCoro::Task<> VocabularyPageState::runSwitchWordBook() {
  QPointer<VocabularyPageState> self(this);
  Router* nav = router();
  if (!nav || !bloc_) co_return;
  const std::function<void()> onAdd = [self] {
    if (self) self->addWordBook();
  };
  const std::function<void(WordBook)> onEdit = [self](WordBook book) {
    if (self) self->runEditWordBook(std::move(book));
  };
  QCoro::Task<> sheet = WordBookBottomSheet::show(*nav, bloc_.data(), onAdd, onEdit);
  co_await std::move(sheet);
}

void VocabularyPageState::editWordBook(const QVariantMap& book) { runEditWordBook(wordBookView::fromMap(book)); }

QCoro::Task<> VocabularyPageState::runEditWordBook(WordBook book) {
  QPointer<VocabularyPageState> self(this);
  Router* nav = router();
  if (!nav) co_return;
  QCoro::Task<std::optional<int>> sheet = WordStudyPlanSheet::show(*nav, book, true);
  const std::optional<int> planId = co_await std::move(sheet);
  if (!self || !planId || !self->bloc_) co_return;
  self->bloc_->refresh(*planId);
}

void VocabularyPageState::startLearning() {
  const auto* loaded = bloc_ ? std::get_if<VocabularyLoadedState>(&bloc_->state()) : nullptr;
  if (loaded) runStartLearning(loaded->selectedWordBook());
}

QCoro::Task<> VocabularyPageState::runStartLearning(WordBook book) {
  QPointer<VocabularyPageState> self(this);
  QCoro::Task<bool> check = TokenStorageService::hasValidToken();
  const bool signedIn = co_await std::move(check);
  Router* nav = router();
  if (!self || !nav) co_return;
  if (!signedIn) {
    // The user taps again after signing in.
    nav->push(QStringLiteral("/login"));
    co_return;
  }
  if (!book.planId) {
    SnackBarMessenger::instance().show(QStringLiteral("学习计划信息缺失，请刷新后重试"), 4000);
    co_return;
  }
  const int planId = *book.planId;
  QCoro::Task<std::optional<WordLearningParams>> entry = WordStudyEntrySheet::show(*nav, planId);
  const std::optional<WordLearningParams> params = co_await std::move(entry);
  if (!self || !params) co_return;
  nav = router();
  if (!nav) co_return;
  QCoro::Task<QVariant> learning = nav->push(QStringLiteral("/word-learning"), QVariant::fromValue(*params));
  co_await std::move(learning);
  if (!self || !self->bloc_) co_return;
  self->bloc_->refresh(planId);
}

void VocabularyPageState::openNotebook() { runOpenNotebook(); }

QCoro::Task<> VocabularyPageState::runOpenNotebook() {
  QPointer<VocabularyPageState> self(this);
  QCoro::Task<bool> check = TokenStorageService::hasValidToken();
  const bool signedIn = co_await std::move(check);
  if (!self) co_return;
  if (!signedIn) {
    Router* nav = router();
    if (!nav) co_return;
    QCoro::Task<QVariant> login = nav->push(QStringLiteral("/login"));
    const QVariant result = co_await std::move(login);
    if (!self || result != QVariant(true)) co_return;
  }
  const auto* loaded = self->bloc_ ? std::get_if<VocabularyLoadedState>(&self->bloc_->state()) : nullptr;
  if (!loaded) {
    SnackBarMessenger::instance().show(QStringLiteral("请先添加词书"), 4000);
    co_return;
  }
  if (Router* nav = router()) nav->push(QStringLiteral("/word-notebook"), QVariant(loaded->selectedWordBook().id));
}

LK_REGISTER_TAB_PAGE(vocabulary, "VocabularyPage", [](const TabPageContext& context) {
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/pages/VocabularyPage.qml"));
  spec.properties.insert(QStringLiteral("sessionChanges"), QVariant::fromValue<QObject*>(context.sessionChanges));
  spec.onCreated = [](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (!root) return;
    page->setProperty("pageState", QVariant::fromValue(new VocabularyPageState(&root->vocabularyBloc(), page)));
  };
  return spec;
})

}  // namespace lk
