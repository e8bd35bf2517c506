#pragma once
// The list review page's logic: the rows as a model that changes row by row
// (so the list keeps its scroll offset and only touched rows rebuild), the
// covers, the menu's marks, the taps as events, a row's visible event after
// its frame, the detail sheet only while nothing is covered, the audio
// message whenever it is set, the completion route once and the
// lifecycle-paused event whenever the application leaves the foreground.
#include "features/vocabulary/presentation/bloc/list_review_bloc.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace lk {

class Router;

class ListReviewRowModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the list review page state")

 public:
  enum Role { WordRole = Qt::UserRole + 1, PhoneticRole, MeaningRole, WordCoveredRole, MeaningCoveredRole,
              PlayingRole, HasAudioRole, TappableRole };
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Takes the rows of `state`; rows whose look changed report dataChanged.
  void update(const ListReviewState& state);

 private:
  struct Row {
    QString word, phonetic, meaning;
    bool wordCovered = false, meaningCovered = false, playing = false, hasAudio = false, tappable = false;
    bool operator==(const Row&) const = default;
  };
  QList<Row> rows_;
};

class ListReviewPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the list review route")
  Q_PROPERTY(ListReviewRowModel* rows READ rows CONSTANT)
  Q_PROPERTY(QString countText READ countText NOTIFY viewChanged)
  // The menu's marks: "all", "hideMeaning", "hideWord" in force.
  Q_PROPERTY(QStringList displayModes READ displayModes NOTIFY viewChanged)
  Q_PROPERTY(bool completing READ completing NOTIFY viewChanged)

 public:
  ListReviewPageState(ListReviewBloc* bloc, QObject* page, Router* router);

  ListReviewBloc* bloc() const { return bloc_; }
  ListReviewRowModel* rows() { return &rows_; }
  QString countText() const;
  QStringList displayModes() const;
  bool completing() const { return state().isCompleting; }

  // "all", "hideMeaning" or "hideWord".
  Q_INVOKABLE void chooseDisplayMode(const QString& mode);
  Q_INVOKABLE void revealWord(int index);
  Q_INVOKABLE void revealMeaning(int index);
  // A row was built: its visible event goes after the frame.
  Q_INVOKABLE void rowBuilt(int index);
  Q_INVOKABLE void playAudio(int index);
  Q_INVOKABLE void openDetail(int index);
  Q_INVOKABLE void complete();
  Q_INVOKABLE void back();

 Q_SIGNALS:
  void viewChanged();

 private:
  const ListReviewState& state() const { return bloc_->state(); }
  void onStateUpdated();
  void add(ListReviewEvent event);

  QPointer<ListReviewBloc> bloc_;
  QPointer<QObject> page_;
  QPointer<Router> router_;
  ListReviewRowModel rows_;
  std::optional<QString> shownError_;
  int handledCompletion_ = 0;
};

}  // namespace lk
