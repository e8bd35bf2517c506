#include "features/vocabulary/presentation/bloc/word_book_catalog_bloc.h"

#include "features/vocabulary/presentation/utils/word_study_error_message.h"

#include <QHash>

namespace lk {

namespace {

void catalogCountIds(const std::vector<WordBookCategory>& categories, QHash<int, int>& counts) {
  for (const WordBookCategory& category : categories) {
    ++counts[category.id];
    catalogCountIds(category.children, counts);
  }
}

std::optional<int> catalogFirstChild(const WordBookCategory& category) {
  return category.children.empty() ? std::nullopt : std::optional<int>(category.children.front().id);
}

WordBookCatalogLoadedState catalogResetBooks(WordBookCatalogLoadedState state) {
  state.books.clear();
  state.total = 0;
  state.pageNo = 1;
  state.isLoadingBooks = true;
  state.isLoadingMore = false;
  state.paginationError.reset();
  state.paginationErrorCode = QStringLiteral("unknown");
  return state;
}

std::optional<int> catalogIdFromText(const QString& text) {
  bool ok = false;
  const int id = text.toInt(&ok);
  return ok ? std::optional<int>(id) : std::nullopt;
}

}  // namespace

WordBookCatalogBloc::WordBookCatalogBloc(std::shared_ptr<WordStudyRepository> repository,
                                         std::optional<int> initialCategoryId, QObject* parent)
    : QObject(parent),
      Bloc(WordBookCatalogInitialState{}),
      repository_(std::move(repository)),
      initialCategoryId_(initialCategoryId),
      books_(this) {
  on<WordBookCatalogLoadEvent>(&WordBookCatalogBloc::onLoad);
  on<WordBookCatalogSelectCategoryEvent>(&WordBookCatalogBloc::onSelectCategory);
  on<WordBookCatalogSelectSubCategoryEvent>(&WordBookCatalogBloc::onSelectSubCategory);
  on<WordBookCatalogLoadMoreEvent>(&WordBookCatalogBloc::onLoadMore);
}

std::optional<WordBookCatalogSelection> WordBookCatalogBloc::initialSelection(
    const std::vector<WordBookCategory>& categories, std::optional<int> initialCategoryId) {
  if (categories.empty()) return std::nullopt;
  if (!initialCategoryId) return WordBookCatalogSelection{categories.front().id, catalogFirstChild(categories.front())};
  const int wanted = *initialCategoryId;
  if (wanted <= 0) return std::nullopt;
  QHash<int, int> counts;
  catalogCountIds(categories, counts);
  if (counts.value(wanted) != 1) return std::nullopt;
  for (const WordBookCategory& category : categories) {
    std::optional<int> sub;
    if (category.id == wanted) {
      sub = catalogFirstChild(category);
    } else {
      for (const WordBookCategory& child : category.children)
        if (child.id == wanted) sub = child.id;
      if (!sub) continue;
    }
    const int resolved = sub.value_or(category.id);
    if (category.id > 0 && resolved > 0 && counts.value(category.id) == 1 && counts.value(resolved) == 1)
      return WordBookCatalogSelection{category.id, sub};
    return std::nullopt;
  }
  return std::nullopt;
}

QString WordBookCatalogBloc::status() const {
  switch (state().index()) {
    case 1: return QStringLiteral("loading");
    case 2: return QStringLiteral("loaded");
    case 3: return QStringLiteral("error");
    default: return QStringLiteral("initial");
  }
}

QString WordBookCatalogBloc::errorMessage() const {
  const auto* error = std::get_if<WordBookCatalogErrorState>(&state());
  return error ? error->message : QString();
}

int WordBookCatalogBloc::errorType() const {
  const auto* error = std::get_if<WordBookCatalogErrorState>(&state());
  return wordStudyErrorViewType(error ? error->errorCode : QString());
}

QVariantList WordBookCatalogBloc::categoryTabs() const {
  QVariantList out;
  if (const auto* state = loaded())
    for (const WordBookCategory& category : state->categories)
      out.append(QVariantMap{{QStringLiteral("id"), QString::number(category.id)},
                             {QStringLiteral("name"), category.name}});
  return out;
}

QVariantList WordBookCatalogBloc::subCategoryPills() const {
  QVariantList out;
  const auto* state = loaded();
  if (!state || !state->selectedCategoryId) return out;
  for (const WordBookCategory& category : state->categories) {
    if (category.id != *state->selectedCategoryId) continue;
    for (const WordBookCategory& child : category.children)
      out.append(QVariantMap{{QStringLiteral("id"), QString::number(child.id)}, {QStringLiteral("label"), child.name}});
    break;
  }
  return out;
}

QString WordBookCatalogBloc::selectedCategoryId() const {
  const auto* state = loaded();
  return state && state->selectedCategoryId ? QString::number(*state->selectedCategoryId) : QString();
}

QVariant WordBookCatalogBloc::selectedSubCategoryId() const {
  const auto* state = loaded();
  return state && state->selectedSubCategoryId ? QVariant(QString::number(*state->selectedSubCategoryId)) : QVariant();
}

int WordBookCatalogBloc::total() const { return loaded() ? loaded()->total : 0; }
bool WordBookCatalogBloc::hasMore() const { return loaded() && int(loaded()->books.size()) < loaded()->total; }
bool WordBookCatalogBloc::isLoadingBooks() const { return loaded() && loaded()->isLoadingBooks; }
bool WordBookCatalogBloc::isLoadingMore() const { return loaded() && loaded()->isLoadingMore; }

QString WordBookCatalogBloc::paginationError() const {
  return loaded() ? loaded()->paginationError.value_or(QString()) : QString();
}

int WordBookCatalogBloc::paginationErrorType() const {
  return wordStudyErrorViewType(loaded() ? loaded()->paginationErrorCode : QString());
}

void WordBookCatalogBloc::selectCategory(const QString& id) {
  if (const auto value = catalogIdFromText(id)) add(WordBookCatalogSelectCategoryEvent{*value});
}

void WordBookCatalogBloc::selectSubCategory(const QString& id) {
  if (const auto value = catalogIdFromText(id)) add(WordBookCatalogSelectSubCategoryEvent{*value});
}

void WordBookCatalogBloc::onStateChanged(const WordBookCatalogState& previous, const WordBookCatalogState& next) {
  const auto* was = std::get_if<WordBookCatalogLoadedState>(&previous);
  const auto* now = std::get_if<WordBookCatalogLoadedState>(&next);
  books_.setBooks(now ? now->books : std::vector<WordBook>());
  Q_EMIT viewChanged();
  if (was && (!now || now->selectedCategoryId != was->selectedCategoryId)) Q_EMIT categoryChanged();
  if (now && now->paginationError && !now->books.empty() && (!was || was->paginationError != now->paginationError))
    Q_EMIT paginationFailed(*now->paginationError);
}

QCoro::Task<> WordBookCatalogBloc::onLoad(const WordBookCatalogLoadEvent&, Emitter<WordBookCatalogState>& emitter) {
  const int generation = ++catalogLoadCounter_;
  ++bookRequestCounter_;
  emitter(WordBookCatalogLoadingState{});
  std::shared_ptr<WordStudyRepository> repository = repository_;
  std::vector<WordBookCategory> categories;
  std::exception_ptr failure;
  try {
    categories = co_await repository->getCategories();
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || generation != catalogLoadCounter_) co_return;
  if (failure) {
    emitter(WordBookCatalogErrorState{wordStudyErrorMessage(failure), wordStudyErrorCode(failure)});
    co_return;
  }
  if (categories.empty() && !initialCategoryId_) {
    emitter(WordBookCatalogLoadedState{});
    co_return;
  }
  const std::optional<WordBookCatalogSelection> selection = initialSelection(categories, initialCategoryId_);
  if (!selection) {
    emitter(WordBookCatalogErrorState{QStringLiteral("该词书分类暂不可用，请稍后重试"), QStringLiteral("not_found")});
    co_return;
  }
  WordBookCatalogLoadedState next;
  next.categories = categories;
  next.selectedCategoryId = selection->categoryId;
  next.selectedSubCategoryId = selection->subCategoryId;
  next.isLoadingBooks = true;
  emitter(next);
  co_await loadFirstPage(selection->subCategoryId.value_or(selection->categoryId), next, emitter);
}

QCoro::Task<> WordBookCatalogBloc::onSelectCategory(const WordBookCatalogSelectCategoryEvent& event,
                                                    Emitter<WordBookCatalogState>& emitter) {
  const auto* state = loaded();
  if (!state || state->selectedCategoryId == event.categoryId) co_return;
  const WordBookCategory* found = nullptr;
  for (const WordBookCategory& category : state->categories)
    if (category.id == event.categoryId) found = &category;
  if (!found) co_return;
  WordBookCatalogLoadedState next = catalogResetBooks(*state);
  next.selectedCategoryId = event.categoryId;
  next.selectedSubCategoryId = catalogFirstChild(*found);
  emitter(next);
  co_await loadFirstPage(next.selectedSubCategoryId.value_or(event.categoryId), next, emitter);
}

QCoro::Task<> WordBookCatalogBloc::onSelectSubCategory(const WordBookCatalogSelectSubCategoryEvent& event,
                                                       Emitter<WordBookCatalogState>& emitter) {
  const auto* state = loaded();
  if (!state || state->selectedSubCategoryId == event.categoryId) co_return;
  WordBookCatalogLoadedState next = catalogResetBooks(*state);
  next.selectedSubCategoryId = event.categoryId;
  emitter(next);
  co_await loadFirstPage(event.categoryId, next, emitter);
}

QCoro::Task<> WordBookCatalogBloc::loadFirstPage(int targetId, WordBookCatalogLoadedState started,
                                                 Emitter<WordBookCatalogState>& emitter) {
  const int request = ++bookRequestCounter_;
  std::shared_ptr<WordStudyRepository> repository = repository_;
  WordBookPage page;
  std::exception_ptr failure;
  try {
    page = co_await repository->getBooks(targetId, 1, 20);
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || request != bookRequestCounter_) co_return;
  const auto* current = std::get_if<WordBookCatalogLoadedState>(&state());
  if (!current) co_return;
  WordBookCatalogLoadedState next = *current;
  if (failure) {
    next.isLoadingBooks = false;
    next.paginationError = wordStudyErrorMessage(failure);
    next.paginationErrorCode = wordStudyErrorCode(failure);
    emitter(next);
    co_return;
  }
  if (current->selectedCategoryId != started.selectedCategoryId ||
      current->selectedSubCategoryId != started.selectedSubCategoryId)
    co_return;
  next.books = page.books;
  next.total = page.total;
  next.pageNo = page.pageNo;
  next.pageSize = page.pageSize;
  next.isLoadingBooks = false;
  emitter(next);
}

QCoro::Task<> WordBookCatalogBloc::onLoadMore(const WordBookCatalogLoadMoreEvent&,
                                              Emitter<WordBookCatalogState>& emitter) {
  const auto* state = loaded();
  if (!state || state->isLoadingBooks || state->isLoadingMore || int(state->books.size()) >= state->total) co_return;
  const WordBookCatalogLoadedState started = *state;
  const int request = ++bookRequestCounter_;
  const std::optional<int> target = started.selectedSubCategoryId ? started.selectedSubCategoryId
                                                                  : started.selectedCategoryId;
  if (!target) co_return;
  WordBookCatalogLoadedState marked = started;
  marked.isLoadingMore = true;
  marked.paginationError.reset();
  marked.paginationErrorCode = QStringLiteral("unknown");
  emitter(marked);
  std::shared_ptr<WordStudyRepository> repository = repository_;
  WordBookPage page;
  std::exception_ptr failure;
  try {
    page = co_await repository->getBooks(*target, marked.pageNo + 1, marked.pageSize);
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || request != bookRequestCounter_) co_return;
  const auto* current = std::get_if<WordBookCatalogLoadedState>(&this->state());
  if (!current) co_return;
  WordBookCatalogLoadedState next = *current;
  next.isLoadingMore = false;
  if (failure) {
    next.paginationError = wordStudyErrorMessage(failure);
    next.paginationErrorCode = wordStudyErrorCode(failure);
    emitter(next);
    co_return;
  }
  if (current->selectedSubCategoryId != started.selectedSubCategoryId ||
      current->selectedCategoryId != started.selectedCategoryId)
    co_return;
  next.books.insert(next.books.end(), page.books.begin(), page.books.end());
  next.total = page.total;
  next.pageNo = page.pageNo;
  next.pageSize = page.pageSize;
  emitter(next);
}

}  // namespace lk
