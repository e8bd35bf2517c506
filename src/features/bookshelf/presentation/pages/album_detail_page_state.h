#pragma once
// The album detail page's own operations: its search, the taps on its cards
// and the ear-training (磨耳朵) selection, which lives only as long as the page
// and survives reloads and changes of sub album. Starting ear training hands
// the chosen picture books, in the order they were chosen, to the app-wide
// audio player as tracks without audio addresses, then opens "/audio-player".
#include "features/bookshelf/presentation/bloc/album_detail_bloc.h"
#include "features/media_player/domain/entities/track.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace lk {

struct MusicPlayerInitializeFromTracksEvent;

class AlbumDetailPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the album route")
  Q_PROPERTY(lk::AlbumDetailBloc* bloc READ bloc CONSTANT)
  Q_PROPERTY(bool earTrainingMode READ earTrainingMode NOTIFY earTrainingChanged)
  Q_PROPERTY(int selectedCount READ selectedCount NOTIFY earTrainingChanged)
  Q_PROPERTY(QString startLabel READ startLabel NOTIFY earTrainingChanged)
  // The shelf button may be offered: not in restricted mode and the service gave a status.
  Q_PROPERTY(bool shelfButtonAllowed READ shelfButtonAllowed CONSTANT)

 public:
  // Where the ear-training tracks go (the app-wide audio player by default).
  using PlayTracks = std::function<void(const MusicPlayerInitializeFromTracksEvent&)>;

  AlbumDetailPageState(AlbumDetailBloc* bloc, QObject* page, PlayTracks playTracks = {});

  // The tracks of a selection: picture books only, in selection order.
  static std::vector<Track> earTrainingTracks(const std::vector<Book>& selection, const QString& albumName);

  AlbumDetailBloc* bloc() const { return bloc_; }
  bool earTrainingMode() const { return earTrainingMode_; }
  int selectedCount() const { return static_cast<int>(selection_.size()); }
  QString startLabel() const { return QStringLiteral("开始磨耳朵[%1]").arg(selection_.size()); }
  bool shelfButtonAllowed() const;
  const std::vector<Book>& selection() const { return selection_; }

  Q_INVOKABLE bool isSelected(qint64 bookId) const;
  Q_INVOKABLE void enterEarTraining();
  Q_INVOKABLE void cancelEarTraining();
  Q_INVOKABLE void startEarTraining();
  // A card of the selected list: toggles it in ear-training mode, else opens it.
  Q_INVOKABLE void bookTapped(int row);
  Q_INVOKABLE void openSearch();

 signals:
  void earTrainingChanged();

 private:
  void toggle(const Book& book);

  QPointer<AlbumDetailBloc> bloc_;
  QPointer<QObject> page_;
  PlayTracks playTracks_;
  bool earTrainingMode_ = false;
  std::vector<Book> selection_;  // insertion order, one per book id
};

}  // namespace lk
