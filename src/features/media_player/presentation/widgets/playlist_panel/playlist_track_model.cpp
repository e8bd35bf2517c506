#include "features/media_player/presentation/widgets/playlist_panel/playlist_track_model.h"

namespace lk {

PlaylistTrackModel::PlaylistTrackModel(QObject* parent) : QAbstractListModel(parent) {}

bool PlaylistTrackModel::setTracks(const std::vector<Track>& tracks) {
  if (tracks == tracks_) return false;
  beginResetModel();
  tracks_ = tracks;
  keys_.clear();
  for (const Track& track : tracks_) keys_ << trackKey(track);
  endResetModel();
  Q_EMIT tracksChanged();
  return true;
}

int PlaylistTrackModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant PlaylistTrackModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const Track& track = tracks_[static_cast<size_t>(index.row())];
  switch (role) {
    case TitleRole:
    case Qt::DisplayRole:
      return track.title;
    case ArtistRole:
      return track.artist;
    case CoverUrlRole:
      return track.coverUrl.value_or(QString());
    case TrackKeyRole:
      return keys_.value(index.row());
    default:
      return {};
  }
}

QHash<int, QByteArray> PlaylistTrackModel::roleNames() const {
  return {{TitleRole, "title"}, {ArtistRole, "artist"}, {CoverUrlRole, "coverUrl"}, {TrackKeyRole, "trackKey"}};
}

}  // namespace lk
