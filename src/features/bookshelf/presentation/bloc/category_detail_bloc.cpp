#include "features/bookshelf/presentation/bloc/category_detail_bloc.h"

#include "core/error/exception_text.h"
#include "features/bookshelf/domain/exceptions/bookshelf_session_changed_exception.h"

namespace lk {

namespace {

const std::vector<Book> kNoCategoryBooks;

// The sub category whose code was asked for, when exactly one matches and its
// id is a positive integer.
std::optional<BookSubCategory> categoryDetailUsableSubCategory(const std::vector<BookSubCategory>& subs,
                                                               const QString& code) {
  std::vector<BookSubCategory> matches;
  for (const BookSubCategory& sub : subs)
    if (sub.code && *sub.code == code) matches.push_back(sub);
  if (matches.size() != 1) return std::nullopt;
  bool ok = false;
  const qint64 id = matches.front().id.toLongLong(&ok);
  if (!ok || id <= 0) return std::nullopt;
  return matches.front();
}

}  // namespace

CategoryDetailLoadedState CategoryDetailLoadedState::copyWith(Changes c) const {
  CategoryDetailLoadedState next = *this;
  if (c.booksCache) next.booksCache = std::move(*c.booksCache);
  if (c.currentPageCache) next.currentPageCache = std::move(*c.currentPageCache);
  if (c.hasMoreCache) next.hasMoreCache = std::move(*c.hasMoreCache);
  if (c.isLoadingMore) next.isLoadingMore = *c.isLoadingMore;
  if (c.loadingSubCategories) next.loadingSubCategories = std::move(*c.loadingSubCategories);
  if (c.selectedSubCategoryCode) next.selectedSubCategoryCode = std::move(c.selectedSubCategoryCode);
  if (c.selectedSubCategoryId) next.selectedSubCategoryId = std::move(c.selectedSubCategoryId);
  if (c.subCategories) next.subCategories = std::move(*c.subCategories);
  if (c.totalCache) next.totalCache = std::move(*c.totalCache);
  if (c.clearSubCategoryId) {
    next.selectedSubCategoryId.reset();
    next.selectedSubCategoryCode.reset();
  }
  return next;
}

qint64 CategoryDetailLoadedState::currentPage() const {
  const auto it = currentPageCache.find(selectedSubCategoryId);
  return it == currentPageCache.end() ? 1 : it->second;
}

bool CategoryDetailLoadedState::hasMore() const {
  const auto it = hasMoreCache.find(selectedSubCategoryId);
  return it != hasMoreCache.end() && it->second;
}

const std::vector<Book>& CategoryDetailLoadedState::selectionBooks() const {
  const auto it = booksCache.find(selectedSubCategoryId);
  return it == booksCache.end() ? kNoCategoryBooks : it->second;
}

std::optional<QString> CategoryDetailLoadedState::selectedSubCategoryName() const {
  if (!selectedSubCategoryId || subCategories.empty()) return std::nullopt;
  for (const BookSubCategory& sub : subCategories)
    if (sub.id == *selectedSubCategoryId) return sub.name;
  return subCategories.front().name;
}

CategoryDetailBloc::CategoryDetailBloc(GetCategoryDetailUseCase getCategoryDetail,
                                       std::optional<QString> initialSubCategoryCode, QObject* parent)
    : QObject(parent),
      Bloc(CategoryDetailInitialState{}),
      getCategoryDetail_(std::move(getCategoryDetail)),
      initialSubCategoryCode_(std::move(initialSubCategoryCode)),
      books_(new BookListModel(this)) {
  on<LoadCategoryDetailEvent>(&CategoryDetailBloc::onLoad);
  on<CategoryDetailChangeSubCategoryEvent>(&CategoryDetailBloc::onChangeSubCategory);
  on<LoadMoreCategoryBooksEvent>(&CategoryDetailBloc::onLoadMore);
}

QString CategoryDetailBloc::requestType() const {
  if (keptCategoryCode_) return *keptCategoryCode_;
  const CategoryDetailLoadedState* s = loaded();
  return s ? s->resourceType : QString();
}

QCoro::Task<> CategoryDetailBloc::onLoad(const LoadCategoryDetailEvent& event, Emitter<CategoryDetailState>& emitter) {
  const int generation = ++generation_;
  keptSubCategories_.reset();
  keptCategoryCode_.reset();
  emitter(CategoryDetailLoadingState{});
  std::optional<QString> code;
  if (initialSubCategoryCode_ && !initialSubCategoryCode_->trimmed().isEmpty())
    code = initialSubCategoryCode_->trimmed();
  const GetCategoryDetailUseCase useCase = getCategoryDetail_;
  const QString resourceType = event.resourceType;
  std::exception_ptr failure;
  bool sessionMoved = false;
  try {
    const CategoryDetailResult first = co_await useCase.call(1, code ? 1 : kPageSize, resourceType);
    if (emitter.isDone()) co_return;  // the controller may be gone: touch nothing
    if (generation != generation_) co_return;
    CategoryDetailResult page = first;
    CategorySelectionKey selection;
    std::optional<QString> selectionCode;
    if (code) {
      const std::optional<BookSubCategory> sub = categoryDetailUsableSubCategory(first.subCategories, *code);
      if (!sub) {
        emitter(CategoryDetailErrorState{QStringLiteral("该分类暂不可用"),
                                         QString::fromLatin1(CategoryDetailErrorState::kUnavailableCode)});
        co_return;
      }
      const CategoryDetailResult second = co_await useCase.call(1, kPageSize, resourceType, sub->id);
      if (emitter.isDone()) co_return;  // the controller may be gone: touch nothing
      if (generation != generation_) co_return;
      page = second;
      selection = sub->id;
      selectionCode = sub->code;
    }
    keptSubCategories_ = first.subCategories;
    keptCategoryCode_ = first.categoryCode;
    CategoryDetailLoadedState next;
    next.resourceType = first.resourceType;
    next.categoryName = first.categoryName;
    next.categoryCode = first.categoryCode;
    next.subCategories = first.subCategories;
    next.selectedSubCategoryId = selection;
    next.selectedSubCategoryCode = selectionCode;
    next.booksCache[selection] = page.books;
    next.currentPageCache[selection] = page.pageNo;
    next.totalCache[selection] = page.total;
    next.hasMoreCache[selection] = page.hasMore;
    emitter(next);
    co_return;
  } catch (const BookshelfSessionChangedException&) {
    sessionMoved = true;
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone()) co_return;  // the controller may be gone: touch nothing
  if (generation != generation_) co_return;
  if (sessionMoved) {
    // An answer of the old session: load again for the new one.
    add(LoadCategoryDetailEvent{resourceType});
    co_return;
  }
  emitter(CategoryDetailErrorState{QStringLiteral("加载分类数据失败: ") + exceptionText(failure),
                                   QString::fromLatin1(CategoryDetailErrorState::kNetworkErrorCode)});
}

QCoro::Task<> CategoryDetailBloc::onChangeSubCategory(const CategoryDetailChangeSubCategoryEvent& event,
                                                      Emitter<CategoryDetailState>& emitter) {
  const CategoryDetailLoadedState* s = loaded();
  if (s == nullptr) co_return;
  const CategorySelectionKey selection = event.subCategoryId;
  const std::vector<BookSubCategory> list = keptSubCategories_ ? *keptSubCategories_ : s->subCategories;
  std::optional<QString> code;
  if (selection) {
    for (const BookSubCategory& sub : list) {
      if (sub.id == *selection) {
        code = sub.code;
        break;
      }
    }
  }
  CategoryDetailLoadedState::Changes changes;
  changes.selectedSubCategoryId = selection;
  changes.selectedSubCategoryCode = code;
  changes.clearSubCategoryId = !selection.has_value();
  changes.subCategories = list;
  if (s->booksCache.count(selection) > 0) {
    emitter(s->copyWith(std::move(changes)));
    co_return;
  }
  std::set<CategorySelectionKey> loading = s->loadingSubCategories;
  loading.insert(selection);
  changes.loadingSubCategories = std::move(loading);
  CategoryDetailLoadedState next = s->copyWith(std::move(changes));
  next.failedSubCategories.erase(selection);
  emitter(next);
  co_await loadSubCategoryData(selection, emitter);
}

QCoro::Task<> CategoryDetailBloc::loadSubCategoryData(CategorySelectionKey selection,
                                                      Emitter<CategoryDetailState>& emitter) {
  if (loaded() == nullptr) co_return;
  const int generation = generation_;
  const GetCategoryDetailUseCase useCase = getCategoryDetail_;
  const QString type = requestType();
  std::optional<CategoryDetailResult> answer;
  try {
    CategoryDetailResult result = co_await useCase.call(1, kPageSize, type, selection);
    answer = std::move(result);
  } catch (...) {
  }
  if (emitter.isDone()) co_return;  // the controller may be gone: touch nothing
  if (generation != generation_) co_return;
  const CategoryDetailLoadedState* s = loaded();
  if (s == nullptr) co_return;
  CategoryDetailLoadedState next = *s;
  next.loadingSubCategories.erase(selection);
  if (answer) {
    next.booksCache[selection] = answer->books;
    next.currentPageCache[selection] = answer->pageNo;
    next.totalCache[selection] = answer->total;
    next.hasMoreCache[selection] = answer->hasMore;
    next.subCategories = keptSubCategories_ ? *keptSubCategories_ : answer->subCategories;
    next.failedSubCategories.erase(selection);
  } else {
    next.failedSubCategories.insert(selection);
  }
  emitter(next);
}

QCoro::Task<> CategoryDetailBloc::onLoadMore(const LoadMoreCategoryBooksEvent&, Emitter<CategoryDetailState>& emitter) {
  const CategoryDetailLoadedState* s = loaded();
  if (s == nullptr || s->isLoadingMore || !s->hasMore()) co_return;
  const CategorySelectionKey selection = s->selectedSubCategoryId;
  const int generation = generation_;
  const qint64 page = s->currentPage();
  CategoryDetailLoadedState::Changes loading;
  loading.isLoadingMore = true;
  emitter(s->copyWith(std::move(loading)));
  const GetCategoryDetailUseCase useCase = getCategoryDetail_;
  const QString type = requestType();
  std::optional<CategoryDetailResult> answer;
  try {
    CategoryDetailResult result = co_await useCase.call(static_cast<int>(page + 1), kPageSize, type, selection);
    answer = std::move(result);
  } catch (...) {
  }
  if (emitter.isDone()) co_return;  // the controller may be gone: touch nothing
  if (generation != generation_) co_return;
  s = loaded();
  if (s == nullptr) co_return;
  CategoryDetailLoadedState next = *s;
  next.isLoadingMore = false;
  if (answer) {
    if (!answer->books.empty()) {
      std::vector<Book>& books = next.booksCache[selection];
      books.insert(books.end(), answer->books.begin(), answer->books.end());
      next.currentPageCache[selection] = page + 1;
      if (answer->total > 0) next.totalCache[selection] = answer->total;
      next.hasMoreCache[selection] = answer->hasMore;
    } else {
      next.hasMoreCache[selection] = false;
    }
  }
  emitter(next);
}

void CategoryDetailBloc::changeSubCategory(const QString& subCategoryId) {
  if (subCategoryId.isEmpty() || subCategoryId == QLatin1String("__all__"))
    add(CategoryDetailChangeSubCategoryEvent{std::nullopt});
  else
    add(CategoryDetailChangeSubCategoryEvent{subCategoryId});
}

QString CategoryDetailBloc::searchHintFor(const CategoryDetailLoadedState& s) {
  if (const std::optional<QString> name = s.selectedSubCategoryName())
    return QStringLiteral("在「%1」中的「%2」分类中搜索").arg(s.categoryName, *name);
  return QStringLiteral("在「%1」分类中搜索").arg(s.categoryName);
}

SearchParams CategoryDetailBloc::searchParamsFor(const CategoryDetailLoadedState& s) {
  return SearchParams::category(s.resourceType, s.categoryName, s.selectedSubCategoryCode, s.selectedSubCategoryName(),
                                searchHintFor(s));
}

QString CategoryDetailBloc::status() const {
  return std::visit(
      [](const auto& s) -> QString {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, CategoryDetailLoadingState>) return QStringLiteral("loading");
        if constexpr (std::is_same_v<T, CategoryDetailErrorState>) return QStringLiteral("error");
        if constexpr (std::is_same_v<T, CategoryDetailLoadedState>) return QStringLiteral("loaded");
        return QStringLiteral("initial");
      },
      state());
}

QString CategoryDetailBloc::errorType() const {
  const auto* e = std::get_if<CategoryDetailErrorState>(&state());
  return e ? e->errorType : QString();
}

QString CategoryDetailBloc::categoryName() const { return loaded() ? loaded()->categoryName : QString(); }

QVariantList CategoryDetailBloc::subCategories() const {
  QVariantList out;
  if (const CategoryDetailLoadedState* s = loaded()) {
    for (const BookSubCategory& sub : s->subCategories)
      out.append(QVariantMap{{QStringLiteral("id"), sub.id}, {QStringLiteral("name"), sub.name}});
  }
  return out;
}

QString CategoryDetailBloc::selectedSubCategoryId() const {
  return loaded() ? loaded()->selectedSubCategoryId.value_or(QString()) : QString();
}

bool CategoryDetailBloc::showPlaceholders() const {
  const CategoryDetailLoadedState* s = loaded();
  return s == nullptr || s->isSelectionLoading() || (!s->hasSelectionCache() && !s->isSelectionFailed());
}

bool CategoryDetailBloc::hasMore() const { return loaded() && loaded()->hasMore(); }
bool CategoryDetailBloc::isLoadingMore() const { return loaded() && loaded()->isLoadingMore; }
QString CategoryDetailBloc::searchHint() const { return loaded() ? searchHintFor(*loaded()) : QString(); }

void CategoryDetailBloc::onStateChanged(const CategoryDetailState&, const CategoryDetailState& next) {
  const auto* s = std::get_if<CategoryDetailLoadedState>(&next);
  books_->setBooks(s ? s->selectionBooks() : std::vector<Book>{});
  Q_EMIT viewChanged();
}

}  // namespace lk
