#pragma once
// The modern bookshelf home's own operations (its QML view holds none): it
// follows the sign-in revision, the tab's visibility and the network's
// return, asks for a pop-up notice, opens what the user taps, runs the pull
// to refresh and reports a refresh that kept old content. It lives as long as
// the page; everything it continues after a wait first checks it still does.
#include "core/services/network_monitor_service.h"
#include "features/bookshelf/presentation/bloc/bookshelf_home_bloc.h"
#include "shared/widgets/refresh_controller.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>

namespace lk {

class VisibilityNotifier;

class BookshelfHomePageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the bookshelf home tab")
  Q_PROPERTY(lk::BookshelfHomeBloc* bloc READ bloc CONSTANT)
  // The sign-in revision the home last loaded for: part of every module's identity.
  Q_PROPERTY(int sessionRevision READ sessionRevision NOTIFY sessionRevisionChanged)

 public:
  struct Callbacks {
    std::function<void()> openStudyPlan;
    std::function<void()> openVocabulary;
    std::function<void(int)> wordBookSelected;
  };

  static constexpr char kRetainedFailureText[] = "部分内容刷新失败，已保留原内容";

  // Sends the bloc its first load. `page` is the view (bounds navigation and
  // the pop-up notice).
  BookshelfHomePageState(BookshelfHomeBloc* bloc, QObject* page, VisibilityNotifier* isVisible, Callbacks callbacks);
  ~BookshelfHomePageState() override;

  BookshelfHomeBloc* bloc() const { return bloc_; }
  int sessionRevision() const { return sessionRevision_; }
  bool isOpeningWordBooks() const { return openingWordBooks_; }

  // `_sessionChanged`: one reset load per new revision.
  Q_INVOKABLE void sessionChanged();
  // `_networkRestored`; also the page's retry buttons.
  Q_INVOKABLE void networkRestored();
  // Pull to refresh; the controller is told success or failure.
  Q_INVOKABLE void pullRefresh(lk::RefreshController* controller);

  Q_INVOKABLE void searchTapped();
  Q_INVOKABLE void entryTapped(const QString& entryKey);
  Q_INVOKABLE void moreTapped(const QString& sectionKey);
  Q_INVOKABLE void addToShelfTapped();
  Q_INVOKABLE void manageShelfTapped();
  Q_INVOKABLE void retrySection(const QString& sectionKey);
  // A card of a section (a BookViewData map).
  Q_INVOKABLE void bookTapped(const QVariantMap& book);
  // A word-book button or 查看更多 of the word-book module (-1: no category).
  Q_INVOKABLE void wordBooksTapped(int categoryId);

  // The pull-to-refresh result: false when the configuration or any section failed.
  static bool refreshSucceeded(const BookshelfHomeState& state);
  // `_refresh`; raises what the controller raises while the view is shown.
  QCoro::Task<bool> refresh(bool networkRestored = false);

 signals:
  void sessionRevisionChanged();

 private:
  void visibilityChanged();
  QCoro::Task<> openEntry(BookshelfHomeEntry entry);
  QCoro::Task<> openMore(BookshelfHomeSection section);
  QCoro::Task<> openCatalog(QString title, QString resourceType, std::optional<QString> subCategoryCode,
                            std::optional<QString> presentation);
  QCoro::Task<> openLibrary(QString resourceType);
  QCoro::Task<> openShelf(bool managing);
  QCoro::Task<> addToShelf();
  QCoro::Task<bool> requireShelfLogin();
  QCoro::Task<> openWordBooks(std::optional<int> categoryId);
  QCoro::Task<> openBook(QVariantMap book);
  QCoro::Task<> runPullRefresh(QPointer<RefreshController> controller);
  QCoro::Task<> runNetworkRestored();
  // Pushes a route and waits until its page closes.
  QCoro::Task<QVariant> pushAndWait(QString location, QVariant extra);
  void refreshShelfIfShown();

  QPointer<BookshelfHomeBloc> bloc_;
  QPointer<QObject> page_;
  QPointer<VisibilityNotifier> isVisible_;
  Callbacks callbacks_;
  int sessionRevision_ = 0;
  bool visible_ = false;
  bool openingWordBooks_ = false;
  NetworkRestoredCallback networkRestored_;
};

}  // namespace lk
