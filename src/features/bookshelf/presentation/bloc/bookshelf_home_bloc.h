#pragma once
// The modern bookshelf home's controller: loads the remotely configured home
// for the scope in force, gives every configured section a state and fills it
// from its data source (the user's shelf, a category page, or nothing for the
// word-book buttons).
//
// Overlapping work is kept apart by three guards: a generation raised by every
// full load, a request counter per section (cleared by every full load), and
// the handling's emitter. A section answer applies only while its section,
// with the same source, is still part of the configuration on show.
//
// refresh() wraps a load for pull-to-refresh, retries and the network's
// return; a refresh that runs the recovery service is shared by every refresh
// asked for while it runs.
#include "features/bookshelf/data/services/bookshelf_recovery_service.h"
#include "features/bookshelf/domain/repositories/bookshelf_home_config_repository.h"
#include "features/bookshelf/domain/support/shared_task.h"
#include "features/bookshelf/domain/usecases/get_bookshelf_category_page.h"
#include "features/bookshelf/presentation/bloc/bookshelf_home_event.h"
#include "features/bookshelf/presentation/bloc/bookshelf_home_state.h"
#include "features/my_bookshelf/domain/repositories/my_bookshelf_repository.h"
#include "platform/bloc/bloc.h"

#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace lk {

// refresh() on a closed controller, or one that closed before the load ended.
class BookshelfHomeStateError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class BookshelfHomeBloc : public QObject, public Bloc<BookshelfHomeEvent, BookshelfHomeState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the bookshelf home tab")
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY viewChanged)
  Q_PROPERTY(bool hasConfig READ hasConfig NOTIFY viewChanged)
  Q_PROPERTY(bool hasConfigError READ hasConfigError NOTIFY viewChanged)
  Q_PROPERTY(bool hasInitialNetworkError READ hasInitialNetworkError NOTIFY viewChanged)
  Q_PROPERTY(bool isBusy READ isBusy NOTIFY viewChanged)
  // Neither region has items (or there is no configuration).
  Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY viewChanged)
  // The configuration scope's digest ("" without one): part of every module's identity.
  Q_PROPERTY(QString scopeKey READ scopeKey NOTIFY configChanged)
  // Maps: entryKey, title, iconKey, iconUrl, iconAsset, resourceType, subCategoryCode.
  Q_PROPERTY(QVariantList entries READ entries NOTIFY configChanged)
  // Maps: sectionKey, title, dataSourceType, resourceType, subCategoryCode,
  // morePresentation, moreCategoryId (-1: none), buttons [{itemKey, title,
  // categoryId}], identity (source fields joined).
  Q_PROPERTY(QVariantList sections READ sections NOTIFY configChanged)
  // Section key -> {status, items (BookViewData maps), isRefreshing, refreshFailed}.
  Q_PROPERTY(QVariantMap sectionStates READ sectionStates NOTIFY sectionStatesChanged)

 public:
  using ScopeReader = std::function<QCoro::Task<BookshelfConfigScope>()>;

  static constexpr int kSectionPageSize = 10;

  struct Dependencies {
    std::shared_ptr<BookshelfRecoveryService> recovery;  // default: the app's steps
    ScopeReader readScope;                               // default: the scope in force
  };

  BookshelfHomeBloc(std::shared_ptr<BookshelfHomeConfigRepository> configRepository,
                    std::shared_ptr<GetBookshelfCategoryPage> categoryPage,
                    std::shared_ptr<MyBookshelfRepository> shelfRepository, QObject* parent = nullptr);
  BookshelfHomeBloc(std::shared_ptr<BookshelfHomeConfigRepository> configRepository,
                    std::shared_ptr<GetBookshelfCategoryPage> categoryPage,
                    std::shared_ptr<MyBookshelfRepository> shelfRepository, Dependencies dependencies,
                    QObject* parent = nullptr);
  ~BookshelfHomeBloc() override;

  // Ends the state stream too: waiting refreshes fail.
  void close();

  // Reloads the configuration and every section and gives the first state
  // that is no longer busy. Raises BookshelfHomeStateError when the
  // controller is or becomes closed.
  QCoro::Task<BookshelfHomeState> refresh(bool networkRestored = false);
  bool hasPendingRecoveryRefresh() const { return recoveryRefresh_ != nullptr; }

  // The next state (after the current one) that satisfies `predicate`; raises
  // BookshelfHomeStateError when the controller closes first.
  QCoro::Task<BookshelfHomeState> nextState(std::function<bool(const BookshelfHomeState&)> predicate);

  // The view's rule for the "kept old content" snack bar: the state settled
  // with a retained refresh failure that the previous state did not show.
  static bool settledWithRetainedFailure(const BookshelfHomeState& previous, const BookshelfHomeState& next);

  bool isLoading() const { return state().isLoading; }
  bool hasConfig() const { return state().config.has_value(); }
  bool hasConfigError() const { return state().hasConfigError; }
  bool hasInitialNetworkError() const { return state().hasInitialNetworkError(); }
  bool isBusy() const { return state().isBusy(); }
  bool isEmpty() const;
  QString scopeKey() const { return scopeKey_; }
  QVariantList entries() const { return entries_; }
  QVariantList sections() const { return sections_; }
  QVariantMap sectionStates() const { return sectionStates_; }

  // The configured entry or section of that key, if shown.
  std::optional<BookshelfHomeEntry> entry(const QString& entryKey) const;
  std::optional<BookshelfHomeSection> section(const QString& sectionKey) const;

  Q_INVOKABLE void load(bool sessionChanged = false) { add(BookshelfHomeLoadEvent{sessionChanged, false, nullptr}); }
  Q_INVOKABLE void retrySection(const QString& sectionKey) { add(BookshelfHomeRetrySectionEvent{sectionKey}); }
  Q_INVOKABLE void refreshShelf() { add(BookshelfHomeRefreshShelfEvent{}); }

  // The built-in icon of an entry: "qrc:/Tavikora/assets/icons/bookshelf_<code>.png".
  static QString entryIconAsset(const QString& iconKey);

 signals:
  void viewChanged();
  void configChanged();
  void sectionStatesChanged();
  // A refresh ended keeping old content in some section (once per refresh).
  void retainedRefreshFailure();

 protected:
  void onStateChanged(const BookshelfHomeState& previous, const BookshelfHomeState& next) override;

 private:
  struct StateWaiter;

  QCoro::Task<> onLoad(const BookshelfHomeLoadEvent& event, Emitter<BookshelfHomeState>& emitter);
  QCoro::Task<> onRetrySection(const BookshelfHomeRetrySectionEvent& event, Emitter<BookshelfHomeState>& emitter);
  QCoro::Task<> onRefreshShelf(const BookshelfHomeRefreshShelfEvent& event, Emitter<BookshelfHomeState>& emitter);

  QCoro::Task<> loadData(bool sessionChanged, bool saveGlobalConfig, Emitter<BookshelfHomeState>& emitter);
  QCoro::Task<> loadSection(BookshelfHomeSection section, int generation, Emitter<BookshelfHomeState>& emitter);
  QCoro::Task<> loadSections(std::vector<BookshelfHomeSection> sections, int generation,
                             Emitter<BookshelfHomeState>& emitter);
  // Callers test their emitter first: after a wait the controller may be gone.
  bool sectionIsCurrent(const BookshelfHomeSection& section, int generation, int counter) const;
  void applySection(const QString& key, BookshelfSectionState sectionState, Emitter<BookshelfHomeState>& emitter);

  QCoro::Task<BookshelfHomeState> requestRefresh(bool recover);
  QCoro::Task<BookshelfHomeState> finishInitialLoadAfterNetworkRestored();
  // The current state when it is not busy, else the next one that is not.
  QCoro::Task<BookshelfHomeState> settledState();
  void endStateStream();
  void updateView(const BookshelfHomeState& previous, const BookshelfHomeState& next);

  std::shared_ptr<BookshelfHomeConfigRepository> configRepository_;
  std::shared_ptr<GetBookshelfCategoryPage> categoryPage_;
  std::shared_ptr<MyBookshelfRepository> shelfRepository_;
  Dependencies deps_;
  std::shared_ptr<SharedTask<BookshelfHomeState>> recoveryRefresh_;
  bool recovering_ = false;
  int generation_ = 0;
  QHash<QString, int> sectionCounters_;
  std::vector<std::shared_ptr<StateWaiter>> waiters_;
  std::vector<std::weak_ptr<BookshelfHomeLoadCompletion>> refreshCompletions_;

  QString scopeKey_;
  QVariantList entries_;
  QVariantList sections_;
  QVariantMap sectionStates_;
};

}  // namespace lk
