#pragma once
// The word selection page's own logic: what its QML binds to (derived from
// the controller's state) and its reactions to the state's one-shot effects,
// each once per raise of its counter: the membership page, the snack bar, the
// word sheet, the first dictation settings sheet and the hand-off to the
// mode's page, which replaces this one.
#include "features/vocabulary/presentation/bloc/free_practice_word_selection_bloc.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lk {

class Router;

// The mode page a session opens (route and extra).
struct PracticeSessionRoute {
  QString location;
  QVariant extra;
};
PracticeSessionRoute practiceSessionRoute(const FreePracticeSessionParams& session,
                                          const std::optional<DictationSettings>& settings);

class FreePracticeWordSelectionPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the word selection route")
  Q_PROPERTY(QString title READ title CONSTANT)
  // "skeleton", "error", "empty" or "loaded".
  Q_PROPERTY(QString bodyKind READ bodyKind NOTIFY viewChanged)
  Q_PROPERTY(int errorType READ errorType NOTIFY viewChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY viewChanged)
  // [{id, name}]
  Q_PROPERTY(QVariantList tabs READ tabs NOTIFY viewChanged)
  Q_PROPERTY(QString selectedSourceId READ selectedSourceId NOTIFY viewChanged)
  // [{id, label}], empty when no plan list is shown.
  Q_PROPERTY(QVariantList pills READ pills NOTIFY viewChanged)
  Q_PROPERTY(QString selectedCategoryId READ selectedCategoryId NOTIFY viewChanged)
  // "skeleton", "error", "emptyText", "grouped" or "flat".
  Q_PROPERTY(QString listKind READ listKind NOTIFY viewChanged)
  Q_PROPERTY(QString sourceError READ sourceError NOTIFY viewChanged)
  // Rows of the list: {kind: "date", groupId, date, collapsed} or {kind:
  // "word", word, index, selected, phonetic, meaning, hasDetail, pending}.
  Q_PROPERTY(QVariantList rows READ rows NOTIFY viewChanged)
  Q_PROPERTY(int selectedCount READ selectedCount NOTIFY viewChanged)
  Q_PROPERTY(bool startEnabled READ startEnabled NOTIFY viewChanged)
  Q_PROPERTY(bool preparing READ preparing NOTIFY viewChanged)
  Q_PROPERTY(bool checkBoxesEnabled READ checkBoxesEnabled NOTIFY viewChanged)

 public:
  FreePracticeWordSelectionPageState(FreePracticeWordSelectionBloc* bloc, QObject* page, Router* router);

  FreePracticeWordSelectionBloc* bloc() const { return bloc_; }
  QString title() const;
  QString bodyKind() const;
  int errorType() const;
  QString errorMessage() const;
  QVariantList tabs() const;
  QString selectedSourceId() const;
  QVariantList pills() const;
  QString selectedCategoryId() const;
  QString listKind() const;
  QString sourceError() const;
  QVariantList rows() const;
  int selectedCount() const;
  bool startEnabled() const;
  bool preparing() const;
  bool checkBoxesEnabled() const;

  // How often the sheet and the navigation were opened (tests).
  int dictationSheetsOpened() const { return dictationSheetsOpened_; }

  Q_INVOKABLE void retryLoad();
  Q_INVOKABLE void selectSource(const QString& sourceId);
  Q_INVOKABLE void selectCategory(const QString& categoryId);
  Q_INVOKABLE void retrySource();
  Q_INVOKABLE void toggleWord(const QString& word);
  Q_INVOKABLE void showDetail(const QString& word);
  Q_INVOKABLE void toggleGroup(const QString& groupId);
  Q_INVOKABLE void startLearning();
  Q_INVOKABLE void back();

  // "notebook", else "<source>:<category>".
  static QString viewKey(const FreePracticeWordSelectionLoadedState& state);
  // The "error" state's picture kind for its code.
  static int errorTypeFor(const QString& errorCode);

 Q_SIGNALS:
  void viewChanged();
  // The list goes back to its top (a new source or category).
  void scrollToTop();

 private:
  void onState();
  void handleState(const FreePracticeWordSelectionLoadedState& state);
  QCoro::Task<> showInitialDictationSettings();
  QCoro::Task<> openDetail(WordDetail detail, int wordBookId);
  void add(FreePracticeWordSelectionEvent event);

  QPointer<FreePracticeWordSelectionBloc> bloc_;
  QPointer<QObject> page_;
  QPointer<Router> router_;
  FreePracticeWordSelectionState previous_;
  std::optional<QString> viewKey_;
  int handledPreview_ = 0;
  int handledDictation_ = 0;
  int handledNavigation_ = 0;
  int handledMembership_ = 0;
  bool dictationSheetOpen_ = false;
  int dictationSheetsOpened_ = 0;
};

}  // namespace lk
