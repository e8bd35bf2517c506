#include "features/vocabulary/presentation/pages/word_book_pages.h"

#include "app/routes/app_router.h"
#include "core/network/navigation_service.h"
#include "features/vocabulary/data/datasources/word_book_search_api.h"
#include "features/vocabulary/data/repositories/word_book_search_repository_impl.h"
#include "features/vocabulary/domain/entities/word_book_select_params.h"
#include "features/vocabulary/presentation/widgets/word_study_plan_sheet.h"
#include "features/word_detail/presentation/word_detail_sheet.h"
#include "lanternkit.h"
#include "platform/router/router.h"
#include "shared/widgets/snack_bar_messenger.h"

namespace lk {

namespace {

Router* wordBookPagesRouter() { return NavigationService::currentContext(); }

void wordBookPagesClose(const QPointer<QObject>& page, const QVariant& result) {
  if (Router* router = wordBookPagesRouter(); router && page) router->popPage(page.data(), result);
}

}  // namespace

QCoro::Task<std::optional<int>> chooseWordBookPlan(WordBook book) {
  if (book.hasJoinedPlan && book.planId) co_return book.planId;
  Router* router = wordBookPagesRouter();
  if (!router) co_return std::nullopt;
  QCoro::Task<std::optional<int>> sheet = WordStudyPlanSheet::show(*router, std::move(book), false);
  const std::optional<int> planId = co_await std::move(sheet);
  co_return planId;
}

WordBookSelectPageState::WordBookSelectPageState(WordBookCatalogBloc* bloc, QObject* page)
    : QObject(page), bloc_(bloc), page_(page) {
  connect(bloc_, &WordBookCatalogBloc::paginationFailed, this,
          [](const QString& message) { SnackBarMessenger::instance().show(message); });
  bloc_->load();
}

void WordBookSelectPageState::back() { wordBookPagesClose(page_, QVariant()); }

void WordBookSelectPageState::closeWith(int planId) { wordBookPagesClose(page_, QVariant(planId)); }

void WordBookSelectPageState::openSearch() { runOpenSearch(); }

QCoro::Task<> WordBookSelectPageState::runOpenSearch() {
  QPointer<WordBookSelectPageState> self(this);
  Router* router = wordBookPagesRouter();
  if (!router) co_return;
  QCoro::Task<QVariant> push = router->push(QStringLiteral("/word-book-search"));
  const QVariant result = co_await std::move(push);
  bool ok = false;
  const int planId = result.toInt(&ok);
  if (!self || !result.isValid() || !ok) co_return;
  self->closeWith(planId);
}

void WordBookSelectPageState::chooseBook(int row) {
  if (!bloc_ || row < 0 || row >= bloc_->books()->count()) return;
  runChooseBook(bloc_->books()->books()[size_t(row)]);
}

QCoro::Task<> WordBookSelectPageState::runChooseBook(WordBook book) {
  QPointer<WordBookSelectPageState> self(this);
  QCoro::Task<std::optional<int>> choice = chooseWordBookPlan(std::move(book));
  const std::optional<int> planId = co_await std::move(choice);
  if (!self || !planId) co_return;
  self->closeWith(*planId);
}

WordBookSearchPageState::WordBookSearchPageState(WordBookSearchBloc* bloc, QObject* page)
    : QObject(page), bloc_(bloc), page_(page) {
  connect(bloc_, &WordBookSearchBloc::paginationFailed, this,
          [](const QString& message) { SnackBarMessenger::instance().show(message); });
}

void WordBookSearchPageState::back() { wordBookPagesClose(page_, QVariant()); }

void WordBookSearchPageState::chooseBook(int row) {
  if (!bloc_ || row < 0 || row >= bloc_->books()->count()) return;
  runChooseBook(bloc_->books()->books()[size_t(row)]);
}

QCoro::Task<> WordBookSearchPageState::runChooseBook(WordBook book) {
  QPointer<WordBookSearchPageState> self(this);
  QCoro::Task<std::optional<int>> choice = chooseWordBookPlan(std::move(book));
  const std::optional<int> planId = co_await std::move(choice);
  if (!self || !planId) co_return;
  wordBookPagesClose(self->page_, QVariant(*planId));
}

WordNotebookPageState::WordNotebookPageState(WordNotebookBloc* bloc, int wordBookId, QObject* page)
    : QObject(page), bloc_(bloc), page_(page), wordBookId_(wordBookId) {
  connect(bloc_, &WordNotebookBloc::errorReported, this,
          [](const QString& message) { SnackBarMessenger::instance().show(message); });
  connect(bloc_, &WordNotebookBloc::previewRequested, this, &WordNotebookPageState::openPreview);
}

void WordNotebookPageState::back() { wordBookPagesClose(page_, QVariant()); }

void WordNotebookPageState::openPreview() {
  Router* router = wordBookPagesRouter();
  if (!bloc_ || !router || !bloc_->state().previewDetail) return;
  QPointer<WordNotebookBloc> bloc = bloc_;
  WordDetailSheetOptions options;
  options.onFavoriteChanged = [bloc](const QString& word, bool isFavorite) {
    if (bloc && !bloc->isClosed()) bloc->favoriteChanged(word, isFavorite);
  };
  WordDetailSheet::show(*router, *bloc_->state().previewDetail, WordNotebookSource::wordBook(wordBookId_),
                        std::move(options));
}

namespace {

std::optional<PageSpec> wordBookSelectPage(const RouterState& state) {
  const WordBookSelectParams params =
      state.extra.canConvert<WordBookSelectParams>() ? state.extra.value<WordBookSelectParams>() : WordBookSelectParams{};
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/pages/WordBookSelectPage.qml"));
  spec.onCreated = [params](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (!root) return;
    auto* bloc = new WordBookCatalogBloc(root->wordStudyRepository(), params.categoryId, page);
    page->setProperty("pageState", QVariant::fromValue(new WordBookSelectPageState(bloc, page)));
  };
  return spec;
}

std::optional<PageSpec> wordBookSearchPage(const RouterState&) {
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/pages/WordBookSearchPage.qml"));
  spec.onCreated = [](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (!root) return;
    auto* bloc = new WordBookSearchBloc(root->wordBookSearchRepository(), page);
    page->setProperty("pageState", QVariant::fromValue(new WordBookSearchPageState(bloc, page)));
  };
  return spec;
}

std::optional<PageSpec> wordNotebookPage(const RouterState& state) {
  // The extra is the word book id, an integer.
  if (state.extra.typeId() != QMetaType::Int) return std::nullopt;
  const int wordBookId = state.extra.toInt();
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/pages/WordNotebookPage.qml"));
  spec.onCreated = [wordBookId](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (!root) return;
    auto* bloc = new WordNotebookBloc(root->wordSelectionRepository(), root->wordDetailRepository(), page);
    auto* pageState = new WordNotebookPageState(bloc, wordBookId, page);
    bloc->load();
    page->setProperty("pageState", QVariant::fromValue(pageState));
  };
  return spec;
}

}  // namespace

LK_REGISTER_ROUTE_PAGE(word_book_select, "word-book-select", wordBookSelectPage)
LK_REGISTER_ROUTE_PAGE(word_book_search, "word-book-search", wordBookSearchPage)
LK_REGISTER_ROUTE_PAGE(word_notebook, "word-notebook", wordNotebookPage)

}  // namespace lk
