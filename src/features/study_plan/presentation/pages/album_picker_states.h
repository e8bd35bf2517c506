#pragma once
// The three album pickers' own state and operations. Each filters what it
// shows by its purpose (AlbumSelectionRules), hands back an AlbumInfo by
// popping its page, and checks that its page is still shown after every
// wait. A group album chosen from a picker that opened the group picker is
// handed on, so both pickers close.
#include "features/bookshelf/domain/usecases/get_resource_info_use_case.h"
#include "features/bookshelf/presentation/bloc/category_detail_bloc.h"
#include "features/bookshelf/presentation/models/book_list_model.h"
#include "features/search/presentation/bloc/selectable_album_search_bloc.h"
#include "features/study_plan/domain/entities/album_info.h"
#include "features/study_plan/presentation/models/album_selection_purpose.h"

#include <QCoroTask>
#include <nlohmann/json.hpp>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <optional>

namespace lk {

class Router;

// What the pickers share: the router they push on and pop from.
struct AlbumPickerContext {
  AlbumSelectionPurpose purpose = AlbumSelectionPurpose::studyPlan;
  std::function<Router*()> router;

  Router* routerNow() const;
  // The book as the picked album (no cover when it has none).
  static AlbumInfo albumOf(const Book& book);
  // Opens the group picker for a group card and waits for its album.
  static QCoro::Task<std::optional<AlbumInfo>> pickFromGroup(AlbumPickerContext context, Book group,
                                                            GetResourceInfoUseCase getResourceInfo);
};

class AlbumSelectPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the album picker's route")
  Q_PROPERTY(lk::CategoryDetailBloc* bloc READ bloc CONSTANT)
  Q_PROPERTY(lk::BookListModel* books READ books CONSTANT)
  Q_PROPERTY(QVariantList categories READ categories NOTIFY viewChanged)
  Q_PROPERTY(bool categoriesLoaded READ categoriesLoaded NOTIFY viewChanged)
  Q_PROPERTY(QString selectedCategory READ selectedCategory NOTIFY viewChanged)
  Q_PROPERTY(QString contentKind READ contentKind NOTIFY viewChanged)
  Q_PROPERTY(bool accessibleCards READ accessibleCards CONSTANT)

 public:
  AlbumSelectPageState(CategoryDetailBloc* bloc, GetResourceInfoUseCase getResourceInfo, AlbumPickerContext context,
                       QObject* page);

  CategoryDetailBloc* bloc() const { return bloc_; }
  BookListModel* books() const { return books_; }
  // Maps: id, name.
  QVariantList categories() const;
  bool categoriesLoaded() const { return categoriesLoaded_; }
  QString selectedCategory() const { return selectedCategory_; }
  // "skeleton", "error", "loaded" or "none".
  QString contentKind() const;
  bool accessibleCards() const { return context_.purpose == AlbumSelectionPurpose::audioListening; }

  // The configuration's resource types as the picker's categories, in order:
  // those with an id and a name that the purpose allows.
  static QVariantList categoriesFrom(const std::vector<nlohmann::ordered_json>& entries, AlbumSelectionPurpose purpose);

  // Reads the categories and selects the first.
  QCoro::Task<> loadCategories();
  Q_INVOKABLE void selectCategory(const QString& code);
  Q_INVOKABLE void retry();
  Q_INVOKABLE void bookTapped(int row);
  Q_INVOKABLE void openSearch();

 Q_SIGNALS:
  void viewChanged();
  // A page of albums arrived: the footer ends its load.
  void loadMoreFinished(bool hasMore);
  // The sub-category pills collapse.
  void collapsePills();

 private:
  QCoro::Task<> pickGroup(Book book);
  QCoro::Task<> pickFromSearch();
  void complete(const AlbumInfo& album);
  void onBlocChanged();

  QPointer<CategoryDetailBloc> bloc_;
  GetResourceInfoUseCase getResourceInfo_;
  AlbumPickerContext context_;
  QPointer<QObject> page_;
  BookListModel* books_;
  QVariantList categories_;
  bool categoriesLoaded_ = false;
  QString selectedCategory_;
  QString lastStatus_;
  bool lastLoadingMore_ = false;
};

class GroupAlbumsPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the group picker's route")
  Q_PROPERTY(QString groupName READ groupName CONSTANT)
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY viewChanged)
  Q_PROPERTY(bool failed READ failed NOTIFY viewChanged)
  Q_PROPERTY(QVariantList albums READ albums NOTIFY viewChanged)
  Q_PROPERTY(bool accessibleCards READ accessibleCards CONSTANT)

 public:
  GroupAlbumsPageState(QString groupId, QString groupName, std::optional<GetResourceInfoUseCase> getResourceInfo,
                       AlbumPickerContext context, QObject* page);

  QString groupName() const { return groupName_; }
  bool isLoading() const { return isLoading_; }
  bool failed() const { return failed_; }
  // Maps: id, name, coverUrl.
  QVariantList albums() const { return albums_; }
  bool accessibleCards() const { return context_.purpose == AlbumSelectionPurpose::audioListening; }

  QCoro::Task<> load();
  Q_INVOKABLE void retry();
  Q_INVOKABLE void albumTapped(int index);

 Q_SIGNALS:
  void viewChanged();

 private:
  QString groupId_;
  QString groupName_;
  std::optional<GetResourceInfoUseCase> getResourceInfo_;
  AlbumPickerContext context_;
  QPointer<QObject> page_;
  bool isLoading_ = true;
  bool failed_ = false;
  QVariantList albums_;
};

class SelectableAlbumSearchPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the search picker's route")
  Q_PROPERTY(lk::SelectableAlbumSearchBloc* bloc READ bloc CONSTANT)
  Q_PROPERTY(QString contentKind READ contentKind NOTIFY viewChanged)
  Q_PROPERTY(int errorType READ errorType NOTIFY viewChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY viewChanged)
  Q_PROPERTY(QVariantList types READ types NOTIFY viewChanged)
  Q_PROPERTY(QString selectedType READ selectedType NOTIFY viewChanged)
  Q_PROPERTY(QString resultKind READ resultKind NOTIFY viewChanged)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY viewChanged)
  Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY viewChanged)
  Q_PROPERTY(QString paginationError READ paginationError NOTIFY viewChanged)
  Q_PROPERTY(bool accessibleCards READ accessibleCards CONSTANT)

 public:
  SelectableAlbumSearchPageState(SelectableAlbumSearchBloc* bloc, GetResourceInfoUseCase getResourceInfo,
                                 AlbumPickerContext context, QObject* page);

  // The state as the purpose shows it: allowed types only, their results
  // without refused items, and the selected type moved to the first allowed
  // one when the state's is refused. A study plan sees the state unchanged.
  static SelectableAlbumSearchState applySelectionRules(const SelectableAlbumSearchState& state,
                                                        AlbumSelectionPurpose purpose);

  SelectableAlbumSearchBloc* bloc() const { return bloc_; }
  // "none", "searching", "error", "empty" or "results".
  QString contentKind() const;
  int errorType() const;
  QString errorMessage() const { return shown_.errorMessage.value_or(QString()); }
  // Maps: id (type code), name.
  QVariantList types() const;
  QString selectedType() const { return shown_.selectedResourceType.value_or(QString()); }
  // For the selected type: "items", "placeholder", "paginationError" or "empty".
  QString resultKind() const;
  bool hasMore() const { return shown_.currentResult() && shown_.currentResult()->hasMore; }
  bool isLoadingMore() const { return shown_.isLoadingMore(); }
  QString paginationError() const { return shown_.currentPaginationError().value_or(QString()); }
  bool accessibleCards() const { return context_.purpose == AlbumSelectionPurpose::audioListening; }

  // The shown items of a type.
  Q_INVOKABLE lk::BookListModel* itemsFor(const QString& type);
  Q_INVOKABLE void search(const QString& keyword);
  Q_INVOKABLE void retrySearch();
  Q_INVOKABLE void selectType(const QString& type);
  Q_INVOKABLE void loadMore();
  // The results list came within 300 pixels of its end.
  Q_INVOKABLE void nearEnd();
  Q_INVOKABLE void cardTapped(const QString& type, int row);

 Q_SIGNALS:
  void viewChanged();

 private:
  void onBlocChanged();
  QCoro::Task<> pickGroup(Book book);

  QPointer<SelectableAlbumSearchBloc> bloc_;
  GetResourceInfoUseCase getResourceInfo_;
  AlbumPickerContext context_;
  QPointer<QObject> page_;
  SelectableAlbumSearchState shown_;
  std::map<QString, BookListModel*> models_;
  std::optional<QString> skippingType_;
  QString lastPaginationError_;
};

}  // namespace lk
