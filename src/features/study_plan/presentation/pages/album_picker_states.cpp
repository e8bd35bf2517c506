#include "features/study_plan/presentation/pages/album_picker_states.h"

#include "core/network/navigation_service.h"
#include "features/app_config/domain/app_config_parser.h"
#include "features/study_plan/presentation/pages/group_albums_params.h"
#include "platform/frame/frame_scheduler.h"
#include "platform/router/router.h"
#include "shared/widgets/error_types.h"
#include "shared/widgets/snack_bar_messenger.h"

#include <QDebug>

#include <stdexcept>

namespace lk {

namespace {

QString albumPickerText(const nlohmann::ordered_json& entry, const char* key) {
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_string()) return QString();
  return QString::fromStdString(it->get<std::string>());
}

qint64 albumPickerId(const QString& text) {
  bool ok = false;
  const qint64 id = text.toLongLong(&ok);
  return ok ? id : 0;
}

const QString kGroupType = QStringLiteral("picture_book_group");
const QString kGroupAlbumType = QStringLiteral("picture_book_album");

}  // namespace

// ---- shared ------------------------------------------------------------------

Router* AlbumPickerContext::routerNow() const {
  if (router) return router();
  return NavigationService::currentContext();
}

AlbumInfo AlbumPickerContext::albumOf(const Book& book) {
  AlbumInfo album;
  album.albumId = book.id;
  album.albumName = book.title;
  if (!book.cover.isEmpty()) album.coverUrl = book.cover;
  album.resourceType = book.resourceType;
  return album;
}

QCoro::Task<std::optional<AlbumInfo>> AlbumPickerContext::pickFromGroup(AlbumPickerContext context, Book group,
                                                                       GetResourceInfoUseCase getResourceInfo) {
  Router* router = context.routerNow();
  if (!router) co_return std::nullopt;
  GroupAlbumsParams params;
  params.groupId = QString::number(group.id);
  params.groupName = group.title;
  params.getResourceInfo = getResourceInfo;
  params.purpose = context.purpose;
  const QString location = QStringLiteral("/group-albums");
  const QVariant extra = QVariant::fromValue(params);
  const QVariant chosen = co_await router->push(location, extra);
  if (chosen.metaType() != QMetaType::fromType<AlbumInfo>()) co_return std::nullopt;
  co_return chosen.value<AlbumInfo>();
}

// ---- category picker -----------------------------------------------------------

AlbumSelectPageState::AlbumSelectPageState(CategoryDetailBloc* bloc, GetResourceInfoUseCase getResourceInfo,
                                           AlbumPickerContext context, QObject* page)
    : QObject(page),
      bloc_(bloc),
      getResourceInfo_(std::move(getResourceInfo)),
      context_(std::move(context)),
      page_(page),
      books_(new BookListModel(this)) {
  if (bloc_) connect(bloc_, &CategoryDetailBloc::viewChanged, this, &AlbumSelectPageState::onBlocChanged);
}

QVariantList AlbumSelectPageState::categoriesFrom(const std::vector<nlohmann::ordered_json>& entries,
                                                  AlbumSelectionPurpose purpose) {
  QVariantList categories;
  for (const nlohmann::ordered_json& entry : entries) {
    if (!entry.is_object()) continue;
    const QString id = albumPickerText(entry, "labelClass");
    const QString name = albumPickerText(entry, "labelName");
    if (id.isEmpty() || name.isEmpty() || !AlbumSelectionRules::allowsCategory(purpose, id)) continue;
    categories.append(QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}});
  }
  return categories;
}

QVariantList AlbumSelectPageState::categories() const { return categories_; }

QString AlbumSelectPageState::contentKind() const {
  if (!categoriesLoaded_) return QStringLiteral("skeleton");
  if (selectedCategory_.isEmpty() || !bloc_) return QStringLiteral("none");
  const QString status = bloc_->status();
  if (status == QLatin1String("loading")) return QStringLiteral("skeleton");
  if (status == QLatin1String("error")) return QStringLiteral("error");
  if (status == QLatin1String("loaded")) return QStringLiteral("loaded");
  return QStringLiteral("none");
}

QCoro::Task<> AlbumSelectPageState::loadCategories() {
  QPointer<AlbumSelectPageState> self(this);
  std::vector<nlohmann::ordered_json> entries;
  try {
    entries = co_await AppConfigParser::getResourceTypeConfig();
  } catch (...) {
    entries.clear();
  }
  if (!self || !self->page_) co_return;
  categories_ = categoriesFrom(entries, context_.purpose);
  categoriesLoaded_ = true;
  Q_EMIT viewChanged();
  if (!categories_.isEmpty()) selectCategory(categories_.front().toMap().value(QStringLiteral("id")).toString());
}

void AlbumSelectPageState::selectCategory(const QString& code) {
  if (!AlbumSelectionRules::allowsCategory(context_.purpose, code) || code == selectedCategory_ || !bloc_) return;
  Q_EMIT collapsePills();
  selectedCategory_ = code;
  Q_EMIT viewChanged();
  bloc_->load(code);
}

void AlbumSelectPageState::retry() {
  if (bloc_ && !selectedCategory_.isEmpty()) bloc_->load(selectedCategory_);
}

void AlbumSelectPageState::onBlocChanged() {
  std::vector<Book> shown;
  const CategoryDetailLoadedState* state = bloc_ ? bloc_->loaded() : nullptr;
  if (state) {
    for (const Book& book : state->selectionBooks())
      if (AlbumSelectionRules::allowsResourceType(context_.purpose, book.resourceType)) shown.push_back(book);
  }
  books_->setBooks(std::move(shown));
  const QString status = bloc_ ? bloc_->status() : QString();
  const bool loadingMore = state && state->isLoadingMore;
  if (state && !loadingMore && (lastLoadingMore_ || lastStatus_ != status)) Q_EMIT loadMoreFinished(state->hasMore());
  lastStatus_ = status;
  lastLoadingMore_ = loadingMore;
  Q_EMIT viewChanged();
}

void AlbumSelectPageState::bookTapped(int row) {
  const Book* book = books_->bookAt(row);
  if (!book || !AlbumSelectionRules::allowsResourceType(context_.purpose, book->resourceType)) return;
  if (book->resourceType == kGroupType) {
    pickGroup(*book);
    return;
  }
  complete(AlbumPickerContext::albumOf(*book));
}

QCoro::Task<> AlbumSelectPageState::pickGroup(Book book) {
  QPointer<AlbumSelectPageState> self(this);
  const std::optional<AlbumInfo> album = co_await AlbumPickerContext::pickFromGroup(context_, book, getResourceInfo_);
  if (!self || !self->page_ || !album) co_return;
  self->complete(*album);
}

void AlbumSelectPageState::openSearch() { pickFromSearch(); }

QCoro::Task<> AlbumSelectPageState::pickFromSearch() {
  Router* router = context_.routerNow();
  if (!router) co_return;
  QPointer<AlbumSelectPageState> self(this);
  const QString location = QStringLiteral("/selectable-album-search");
  const QVariant extra = QVariant::fromValue(context_.purpose);
  const QVariant chosen = co_await router->push(location, extra);
  if (!self || !self->page_ || chosen.metaType() != QMetaType::fromType<AlbumInfo>()) co_return;
  self->complete(chosen.value<AlbumInfo>());
}

void AlbumSelectPageState::complete(const AlbumInfo& album) {
  if (!AlbumSelectionRules::canSelectAlbum(context_.purpose, album.albumId, album.resourceType)) return;
  Router* router = context_.routerNow();
  if (router && page_) router->popPage(page_, QVariant::fromValue(album));
}

// ---- group picker ----------------------------------------------------------------

GroupAlbumsPageState::GroupAlbumsPageState(QString groupId, QString groupName,
                                           std::optional<GetResourceInfoUseCase> getResourceInfo,
                                           AlbumPickerContext context, QObject* page)
    : QObject(page),
      groupId_(std::move(groupId)),
      groupName_(std::move(groupName)),
      getResourceInfo_(std::move(getResourceInfo)),
      context_(std::move(context)),
      page_(page) {}

QCoro::Task<> GroupAlbumsPageState::load() {
  QPointer<GroupAlbumsPageState> self(this);
  std::optional<ResourceInfoResult> result;
  try {
    if (!getResourceInfo_) throw std::runtime_error("no resource lookup");
    const GetResourceInfoUseCase lookup = *getResourceInfo_;
    result = co_await lookup.call(groupId_, kGroupType);
  } catch (const std::exception& e) {
    qInfo().noquote() << "加载绘本组失败:" << e.what();
  } catch (...) {
    qInfo().noquote() << "加载绘本组失败";
  }
  if (!self || !self->page_) co_return;
  isLoading_ = false;
  if (!result) {
    failed_ = true;
  } else {
    albums_.clear();
    for (const BookSubCategory& album : result->albums) {
      if (!AlbumSelectionRules::canSelectAlbum(context_.purpose, albumPickerId(album.id), kGroupAlbumType)) continue;
      albums_.append(QVariantMap{{QStringLiteral("id"), album.id},
                                 {QStringLiteral("name"), album.name},
                                 {QStringLiteral("coverUrl"), album.iconUrl.value_or(QString())}});
    }
  }
  Q_EMIT viewChanged();
}

void GroupAlbumsPageState::retry() {
  isLoading_ = true;
  failed_ = false;
  Q_EMIT viewChanged();
  load();
}

void GroupAlbumsPageState::albumTapped(int index) {
  if (index < 0 || index >= albums_.size()) return;
  const QVariantMap album = albums_[index].toMap();
  const qint64 id = albumPickerId(album.value(QStringLiteral("id")).toString());
  if (!AlbumSelectionRules::canSelectAlbum(context_.purpose, id, kGroupAlbumType)) return;
  AlbumInfo info;
  info.albumId = id;
  info.albumName = album.value(QStringLiteral("name")).toString();
  const QString cover = album.value(QStringLiteral("coverUrl")).toString();
  if (!cover.isEmpty()) info.coverUrl = cover;
  info.resourceType = kGroupAlbumType;
  Router* router = context_.routerNow();
  if (router && page_) router->popPage(page_, QVariant::fromValue(info));
}

// ---- search picker ---------------------------------------------------------------

SelectableAlbumSearchPageState::SelectableAlbumSearchPageState(SelectableAlbumSearchBloc* bloc,
                                                               GetResourceInfoUseCase getResourceInfo,
                                                               AlbumPickerContext context, QObject* page)
    : QObject(page),
      bloc_(bloc),
      getResourceInfo_(std::move(getResourceInfo)),
      context_(std::move(context)),
      page_(page) {
  if (bloc_) {
    shown_ = applySelectionRules(bloc_->state(), context_.purpose);
    connect(bloc_, &SelectableAlbumSearchBloc::viewChanged, this, &SelectableAlbumSearchPageState::onBlocChanged);
  }
}

SelectableAlbumSearchState SelectableAlbumSearchPageState::applySelectionRules(const SelectableAlbumSearchState& state,
                                                                               AlbumSelectionPurpose purpose) {
  if (purpose == AlbumSelectionPurpose::studyPlan) return state;
  SelectableAlbumSearchState shown = state;
  shown.resourceTypes.clear();
  for (const ResourceType& type : state.resourceTypes)
    if (AlbumSelectionRules::allowsResourceType(purpose, type.type)) shown.resourceTypes.push_back(type);
  std::optional<QString> selected;
  for (const ResourceType& type : shown.resourceTypes)
    if (state.selectedResourceType && type.type == *state.selectedResourceType) selected = type.type;
  if (!selected && !shown.resourceTypes.empty()) selected = shown.resourceTypes.front().type;
  shown.selectedResourceType = selected;
  shown.itemsMap.clear();
  for (const ResourceType& type : shown.resourceTypes) {
    const auto it = state.itemsMap.find(type.type);
    if (it == state.itemsMap.end()) continue;
    PaginatedSearchResult result = it->second;
    std::erase_if(result.items,
                  [&](const Book& book) { return !AlbumSelectionRules::allowsResourceType(purpose, book.resourceType); });
    shown.itemsMap.emplace(type.type, std::move(result));
  }
  return shown;
}

void SelectableAlbumSearchPageState::onBlocChanged() {
  if (!bloc_) return;
  const SelectableAlbumSearchState& raw = bloc_->state();
  shown_ = applySelectionRules(raw, context_.purpose);
  for (const auto& [type, result] : shown_.itemsMap) itemsFor(type)->setBooks(result.items);

  // The purpose refused the selected type: the controller selects the first allowed one after the frame.
  if (shown_.selectedResourceType && shown_.selectedResourceType != raw.selectedResourceType) {
    QPointer<SelectableAlbumSearchPageState> self(this);
    const QString keyword = raw.keyword;
    const std::optional<QString> before = raw.selectedResourceType;
    const QString found = *shown_.selectedResourceType;
    FrameScheduler::shared().addPostFrameCallback([self, keyword, before, found] {
      if (!self || !self->page_ || !self->bloc_) return;
      const SelectableAlbumSearchState& now = self->bloc_->state();
      if (now.keyword == keyword && now.selectedResourceType == before) self->bloc_->selectType(found);
    });
  }

  // A page that filtering emptied: the next one is asked for after the frame.
  const PaginatedSearchResult* current = shown_.currentResult();
  if (current && current->items.empty() && current->hasMore && !shown_.isLoadingMore() &&
      !shown_.currentPaginationError() && skippingType_ != shown_.selectedResourceType) {
    skippingType_ = shown_.selectedResourceType;
    QPointer<SelectableAlbumSearchPageState> self(this);
    FrameScheduler::shared().addPostFrameCallback([self] {
      if (!self || !self->page_ || !self->bloc_) return;
      self->skippingType_.reset();
      self->bloc_->loadMore();
    });
  }

  const QString error = paginationError();
  if (!error.isEmpty() && error != lastPaginationError_) SnackBarMessenger::instance().show(error);
  lastPaginationError_ = error;
  Q_EMIT viewChanged();
}

QString SelectableAlbumSearchPageState::contentKind() const {
  if (!shown_.hasSearched) return QStringLiteral("none");
  if (shown_.isSearching) return QStringLiteral("searching");
  if (shown_.errorMessage) return QStringLiteral("error");
  if (shown_.resourceTypes.empty()) return QStringLiteral("empty");
  return QStringLiteral("results");
}

int SelectableAlbumSearchPageState::errorType() const {
  const QString& code = shown_.errorCode;
  if (code == QLatin1String("network_error")) return int(ErrorType::networkError);
  if (code == QLatin1String("timeout")) return int(ErrorType::timeout);
  if (code == QLatin1String("server_error")) return int(ErrorType::serverError);
  if (code == QLatin1String("not_found")) return int(ErrorType::notFound);
  return int(ErrorType::unknown);
}

QVariantList SelectableAlbumSearchPageState::types() const {
  QVariantList types;
  for (const ResourceType& type : shown_.resourceTypes)
    types.append(QVariantMap{{QStringLiteral("id"), type.type}, {QStringLiteral("name"), type.name}});
  return types;
}

QString SelectableAlbumSearchPageState::resultKind() const {
  const PaginatedSearchResult* current = shown_.currentResult();
  if (current && !current->items.empty()) return QStringLiteral("items");
  if (shown_.isLoadingMore() || (current && current->hasMore && !shown_.currentPaginationError()))
    return QStringLiteral("placeholder");
  if (shown_.currentPaginationError()) return QStringLiteral("paginationError");
  return QStringLiteral("empty");
}

BookListModel* SelectableAlbumSearchPageState::itemsFor(const QString& type) {
  auto it = models_.find(type);
  if (it == models_.end()) it = models_.emplace(type, new BookListModel(this)).first;
  return it->second;
}

void SelectableAlbumSearchPageState::search(const QString& keyword) {
  if (bloc_ && !keyword.trimmed().isEmpty()) bloc_->search(keyword.trimmed());
}

void SelectableAlbumSearchPageState::retrySearch() {
  if (bloc_) bloc_->search(shown_.keyword);
}

void SelectableAlbumSearchPageState::selectType(const QString& type) {
  if (bloc_) bloc_->selectType(type);
}

void SelectableAlbumSearchPageState::loadMore() {
  if (bloc_) bloc_->loadMore();
}

void SelectableAlbumSearchPageState::nearEnd() {
  if (bloc_ && hasMore() && !isLoadingMore()) bloc_->loadMore();
}

void SelectableAlbumSearchPageState::cardTapped(const QString& type, int row) {
  const auto it = models_.find(type);
  const Book* book = it == models_.end() ? nullptr : it->second->bookAt(row);
  if (!book || !AlbumSelectionRules::allowsResourceType(context_.purpose, book->resourceType)) return;
  if (book->resourceType == kGroupType) {
    pickGroup(*book);
    return;
  }
  if (!AlbumSelectionRules::canSelectAlbum(context_.purpose, book->id, book->resourceType)) return;
  Router* router = context_.routerNow();
  if (router && page_) router->popPage(page_, QVariant::fromValue(AlbumPickerContext::albumOf(*book)));
}

QCoro::Task<> SelectableAlbumSearchPageState::pickGroup(Book book) {
  QPointer<SelectableAlbumSearchPageState> self(this);
  const std::optional<AlbumInfo> album = co_await AlbumPickerContext::pickFromGroup(context_, book, getResourceInfo_);
  if (!self || !self->page_ || !album) co_return;
  if (!AlbumSelectionRules::canSelectAlbum(self->context_.purpose, album->albumId, album->resourceType)) co_return;
  Router* router = self->context_.routerNow();
  if (router) router->popPage(self->page_, QVariant::fromValue(*album));
}

}  // namespace lk
