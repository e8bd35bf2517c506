#include "features/bookshelf/presentation/pages/album_detail_page_state.h"

#include "core/network/navigation_service.h"
#include "core/services/version_limit_service.h"
#include "core/utils/resource_navigator.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/reading/presentation/reading_params.h"
#include "lanternkit.h"
#include "platform/router/router.h"

namespace lk {

namespace {
const QString kEarTrainingBookType = QStringLiteral("picture_book");
}  // namespace

AlbumDetailPageState::AlbumDetailPageState(AlbumDetailBloc* bloc, QObject* page, PlayTracks playTracks)
    : QObject(page), bloc_(bloc), page_(page), playTracks_(std::move(playTracks)) {
  if (!playTracks_) {
    playTracks_ = [](const MusicPlayerInitializeFromTracksEvent& event) {
      if (Lanternkit* root = Lanternkit::current()) root->musicPlayerBloc().add(event);
    };
  }
}

bool AlbumDetailPageState::shelfButtonAllowed() const { return !VersionLimitService::isLimited(); }

std::vector<Track> AlbumDetailPageState::earTrainingTracks(const std::vector<Book>& selection,
                                                           const QString& albumName) {
  std::vector<Track> tracks;
  for (const Book& book : selection) {
    if (book.resourceType != kEarTrainingBookType) continue;
    Track track;
    track.id = QString::number(book.id);
    track.title = book.title;
    track.artist = book.author.value_or(QString());
    track.coverUrl = book.cover;
    track.albumName = albumName;
    track.resourceType = book.resourceType;
    tracks.push_back(std::move(track));
  }
  return tracks;
}

bool AlbumDetailPageState::isSelected(qint64 bookId) const {
  return std::any_of(selection_.begin(), selection_.end(), [bookId](const Book& b) { return b.id == bookId; });
}

void AlbumDetailPageState::enterEarTraining() {
  if (earTrainingMode_) return;
  earTrainingMode_ = true;
  Q_EMIT earTrainingChanged();
}

void AlbumDetailPageState::cancelEarTraining() {
  earTrainingMode_ = false;
  selection_.clear();
  Q_EMIT earTrainingChanged();
}

void AlbumDetailPageState::toggle(const Book& book) {
  if (book.resourceType != kEarTrainingBookType) return;
  const auto it = std::find_if(selection_.begin(), selection_.end(), [&](const Book& b) { return b.id == book.id; });
  if (it != selection_.end())
    selection_.erase(it);
  else
    selection_.push_back(book);
  Q_EMIT earTrainingChanged();
}

void AlbumDetailPageState::startEarTraining() {
  if (selection_.empty() || !bloc_ || bloc_->loaded() == nullptr) return;
  std::vector<Track> tracks = earTrainingTracks(selection_, bloc_->loaded()->albumName);
  if (tracks.empty()) return;
  MusicPlayerInitializeFromTracksEvent event;
  event.tracks = std::move(tracks);
  event.initialIndex = 0;
  event.playlistName = bloc_->loaded()->albumName;
  event.skipUnavailable = true;
  playTracks_(event);
  cancelEarTraining();
  if (Router* router = NavigationService::currentContext()) router->push(QStringLiteral("/audio-player"));
}

void AlbumDetailPageState::bookTapped(int row) {
  if (!bloc_ || bloc_->loaded() == nullptr) return;
  const Book* book = bloc_->books()->bookAt(row);
  if (book == nullptr) return;
  if (earTrainingMode_) {
    toggle(*book);
    return;
  }
  Router* router = NavigationService::currentContext();
  if (book->resourceType == kEarTrainingBookType) {
    if (router != nullptr) router->push(QStringLiteral("/reading"), QVariant::fromValue(ReadingParams{book->id}));
    return;
  }
  if (book->resourceType == QLatin1String("download_resource") ||
      bloc_->loaded()->resourceType == QLatin1String("download_resource_album")) {
    ResourceNavigator::navigateToResource(page_, book->author, book->id, QStringLiteral("download_resource"),
                                          book->title);
  }
}

void AlbumDetailPageState::openSearch() {
  Router* router = NavigationService::currentContext();
  if (router == nullptr || !bloc_ || bloc_->loaded() == nullptr) return;
  router->push(QStringLiteral("/search"), QVariant::fromValue(AlbumDetailBloc::searchParamsFor(*bloc_->loaded())));
}

}  // namespace lk
