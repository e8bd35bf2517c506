#pragma once
// The tracks of the audio player's session as the playlist views list them.
// Rows change only when the list itself changes, so a position tick or a
// toast never rebuilds a row.
#include "features/media_player/domain/entities/track.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace lk {

class PlaylistTrackModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the audio player page")
  Q_PROPERTY(int count READ count NOTIFY tracksChanged)
  // The track key of every row, in order.
  Q_PROPERTY(QStringList keys READ keys NOTIFY tracksChanged)

 public:
  enum Role { TitleRole = Qt::UserRole + 1, ArtistRole, CoverUrlRole, TrackKeyRole };

  explicit PlaylistTrackModel(QObject* parent = nullptr);

  // Replaces the rows when the list differs; returns whether it did.
  bool setTracks(const std::vector<Track>& tracks);
  const std::vector<Track>& tracks() const { return tracks_; }
  int count() const { return static_cast<int>(tracks_.size()); }
  QStringList keys() const { return keys_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 Q_SIGNALS:
  void tracksChanged();

 private:
  std::vector<Track> tracks_;
  QStringList keys_;
};

}  // namespace lk
