#pragma once
// The vocabulary tab's own operations over the app-wide controller: the
// first load, session changes, the pull to refresh (finished from here when
// a state settles it), the snack bar for a failed refresh or deletion, and
// the flows behind the page's buttons (adding, switching and editing a word
// book, the day's study, the notebook).
#include "features/vocabulary/presentation/bloc/vocabulary_bloc.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lk {

class RefreshController;
class Router;

// What the page does for one delivered pair of states.
struct VocabularyListenerReaction {
  bool finishesPull = false;
  bool pullSucceeded = false;
  std::optional<QString> snackBar;
  bool operator==(const VocabularyListenerReaction&) const = default;
};

class VocabularyPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the vocabulary tab")
  Q_PROPERTY(lk::VocabularyBloc* bloc READ bloc CONSTANT)
  Q_PROPERTY(lk::RefreshController* refreshController READ refreshController WRITE setRefreshController NOTIFY
                 refreshControllerChanged)
  Q_PROPERTY(bool pullInProgress READ pullInProgress NOTIFY pullInProgressChanged)

 public:
  // Sends loadData to `bloc` at once.
  VocabularyPageState(VocabularyBloc* bloc, QObject* page);

  // The listener's filter and action: a pull settles on a loaded state no
  // longer refreshing, on empty or on error (failed on error or an action
  // error); an action error is shown when it is new to the loaded states.
  static VocabularyListenerReaction react(const VocabularyState& previous, const VocabularyState& next,
                                          bool pullInProgress);

  VocabularyBloc* bloc() const { return bloc_; }
  RefreshController* refreshController() const;
  void setRefreshController(RefreshController* controller);
  bool pullInProgress() const { return pullInProgress_; }

  Q_INVOKABLE void pullToRefresh();
  Q_INVOKABLE void sessionChanged();
  Q_INVOKABLE void retry();
  Q_INVOKABLE void addWordBook();
  Q_INVOKABLE void switchWordBook();
  Q_INVOKABLE void editWordBook(const QVariantMap& book);
  Q_INVOKABLE void startLearning();
  Q_INVOKABLE void openNotebook();

 Q_SIGNALS:
  void refreshControllerChanged();
  void pullInProgressChanged();

 private:
  void onTransition();
  QCoro::Task<> runAddWordBook();
  QCoro::Task<> runSwitchWordBook();
  QCoro::Task<> runEditWordBook(WordBook book);
  QCoro::Task<> runStartLearning(WordBook book);
  QCoro::Task<> runOpenNotebook();
  static Router* router();

  QPointer<VocabularyBloc> bloc_;
  QPointer<QObject> page_;
  QPointer<RefreshController> refreshController_;
  bool pullInProgress_ = false;
};

}  // namespace lk
