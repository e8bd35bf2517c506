#include "features/media_player/presentation/pages/music_player_page/music_player_page_state.h"

#include "core/analytics/analytics_service.h"
#include "core/services/version_limit_service.h"
#include "features/bookshelf/presentation/pages/category_detail_params.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/media_player/presentation/widgets/playlist_panel/playlist_track_model.h"
#include "features/study_plan/domain/entities/album_info.h"
#include "features/study_plan/presentation/models/album_selection_purpose.h"
#include "platform/frame/frame_scheduler.h"
#include "platform/router/router.h"
#include "shared/widgets/modal_route_item.h"
#include "shared/widgets/snack_bar_messenger.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <limits>

namespace lk {

const QUrl MusicPlayerPageState::kPageComponent(
    QStringLiteral("qrc:/Tavikora/features/media_player/presentation/pages/music_player_page/MusicPlayerPage.qml"));
const QUrl MusicPlayerPageState::kTimerDialogComponent(
    QStringLiteral("qrc:/Tavikora/features/media_player/presentation/pages/music_player_page/SleepTimerDialog.qml"));
const QUrl MusicPlayerPageState::kSpeedDialogComponent(
    QStringLiteral("qrc:/Tavikora/features/media_player/presentation/pages/music_player_page/SpeedDialog.qml"));
const QUrl MusicPlayerPageState::kPlaylistSheetComponent(QStringLiteral(
    "qrc:/Tavikora/features/media_player/presentation/pages/music_player_page/PlaylistSheetRoute.qml"));

namespace {

const MusicPlayerPlayingState* musicPagePlaying(const MusicPlayerState& state) {
  return std::get_if<MusicPlayerPlayingState>(&state);
}

QString musicPageResourceType(const Track& track) { return track.resourceType.value_or(QStringLiteral("song")); }

}  // namespace

MusicPlayerPageState::MusicPlayerPageState(QObject* page, Router* router, MusicPlayerBloc* bloc,
                                           bool openRecentListening)
    : QObject(page), page_(page), router_(router), bloc_(bloc), tracks_(new PlaylistTrackModel(this)) {
  if (bloc_) {
    last_ = bloc_->state();
    connect(bloc_, &MusicPlayerBloc::stateChanged, this, &MusicPlayerPageState::onBlocStateChanged);
  }
  refreshBody();
  refreshList();
  refreshHeader();
  if (openRecentListening && bloc_) bloc_->openRecentListening();
  QPointer<MusicPlayerPageState> self(this);
  FrameScheduler::shared().addPostFrameCallback([self] {
    if (self && self->page_) self->onFirstFrame();
  });
}

MusicPlayerPageState::~MusicPlayerPageState() = default;

MusicPlayerBloc* MusicPlayerPageState::bloc() const { return bloc_; }

// ---- filters ---------------------------------------------------------------

bool MusicPlayerPageState::bodyRebuilds(const MusicPlayerState& previous, const MusicPlayerState& next) {
  const auto* before = musicPagePlaying(previous);
  const auto* after = musicPagePlaying(next);
  if (!before || !after) return !(previous == next);
  return before->tracks != after->tracks || before->currentIndex != after->currentIndex ||
         before->isPlaying != after->isPlaying || before->viewMode != after->viewMode ||
         before->inBookshelf != after->inBookshelf || before->isRecentListening != after->isRecentListening ||
         before->isLoadingRecentAlbums != after->isLoadingRecentAlbums ||
         before->recentLoadingError != after->recentLoadingError;
}

bool MusicPlayerPageState::listRebuilds(const MusicPlayerState& previous, const MusicPlayerState& next) {
  const auto* before = musicPagePlaying(previous);
  const auto* after = musicPagePlaying(next);
  if (!before || !after) return !(previous == next);
  return before->tracks != after->tracks || before->currentIndex != after->currentIndex ||
         before->isPlaying != after->isPlaying || before->isRecentListening != after->isRecentListening ||
         before->isLoadingRecentAlbums != after->isLoadingRecentAlbums ||
         before->recentLoadingError != after->recentLoadingError;
}

bool MusicPlayerPageState::reactsTo(const MusicPlayerState& previous, const MusicPlayerState& next) {
  const auto* before = musicPagePlaying(previous);
  const auto* after = musicPagePlaying(next);
  if (!before || !after) return previous.index() != next.index();
  return before->currentIndex != after->currentIndex || before->tracks != after->tracks ||
         before->toastId != after->toastId;
}

QString MusicPlayerPageState::bodyKindFor(const MusicPlayerState& state, bool leaving) {
  switch (state.index()) {
    case 2:
      return QStringLiteral("playing");
    case 3:
      return QStringLiteral("error");
    case 5:
      return QStringLiteral("recentEmpty");
    case 0:
      return leaving ? QStringLiteral("skeleton") : QStringLiteral("empty");
    default:  // loading, membership refusal
      return QStringLiteral("skeleton");
  }
}

QString MusicPlayerPageState::pageViewKey(const MusicPlayerPlayingState& state) {
  const Track* track = state.currentTrack();
  if (!track) return {};
  const QString album = track->albumName ? *track->albumName : state.playlistName.value_or(QString());
  return album + QLatin1Char(':') + track->id;
}

std::optional<int> MusicPlayerPageState::parseTimerMinutes(const QString& text) {
  bool ok = false;
  const qint64 minutes = text.trimmed().toLongLong(&ok);
  // No upper limit, but a whole number that fits the event.
  if (!ok || minutes <= 0 || minutes > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(minutes);
}

// ---- reactions -------------------------------------------------------------

void MusicPlayerPageState::onBlocStateChanged() {
  if (!bloc_) return;
  const MusicPlayerState next = bloc_->state();
  const bool reacts = reactsTo(last_, next);
  const bool rebuildsBody = bodyRebuilds(last_, next);
  const bool rebuildsList = listRebuilds(last_, next);
  last_ = next;
  QPointer<MusicPlayerPageState> self(this);
  // The reaction runs before the body is rebuilt for the state.
  if (reacts) react(next);
  if (!self) return;
  if (rebuildsBody) refreshBody();
  if (rebuildsList) refreshList();
  refreshHeader();
}

void MusicPlayerPageState::onFirstFrame() {
  if (!bloc_) return;
  const MusicPlayerState& state = bloc_->state();
  if (const auto* playing = musicPagePlaying(state)) {
    showToastIfNeeded(*playing);
  } else if (std::holds_alternative<MusicPlayerMembershipRequiredState>(state)) {
    handleMembershipRequired();
  }
}

void MusicPlayerPageState::react(const MusicPlayerState& state) {
  if (const auto* playing = musicPagePlaying(state)) {
    trackAudioPageViewIfNeeded(*playing);
    showToastIfNeeded(*playing);
  } else if (std::holds_alternative<MusicPlayerMembershipRequiredState>(state)) {
    handleMembershipRequired();
  } else if (std::holds_alternative<MusicPlayerInitialState>(state)) {
    // The stop of the membership step: the page is already being replaced.
    if (membershipHandled_) {
      membershipHandled_ = false;
      return;
    }
    dismissPlaylist();
    if (isTopmost() && router_ && router_->canPop()) {
      setLeaving();
      router_->popPage(page_);
    }
  }
}

void MusicPlayerPageState::handleMembershipRequired() {
  if (membershipHandled_) return;
  membershipHandled_ = true;
  dismissPlaylist();
  if (bloc_) bloc_->stop();
  if (isTopmost()) leaveBy(QStringLiteral("/membership-purchase"));
}

void MusicPlayerPageState::showToastIfNeeded(const MusicPlayerPlayingState& state) {
  if (!state.toastMessage) return;
  if (lastToastId_ && *lastToastId_ == state.toastId) return;
  lastToastId_ = state.toastId;
  SnackBarMessenger::instance().show(*state.toastMessage, kToastDurationMs);
}

void MusicPlayerPageState::trackAudioPageViewIfNeeded(const MusicPlayerPlayingState& state) {
  const Track* track = state.currentTrack();
  if (!track) return;
  const QString key = pageViewKey(state);
  if (lastTrackedTrackKey_ == key) return;
  lastTrackedTrackKey_ = key;
  nlohmann::ordered_json properties = nlohmann::ordered_json::object();
  properties["resource_id"] = track->id.toStdString();
  properties["resource_type"] = musicPageResourceType(*track).toStdString();
  properties["resource_title"] = track->title.toStdString();
  properties["track_index"] = state.currentIndex;
  properties["track_title"] = track->title.toStdString();
  properties["playlist_name"] =
      state.playlistName ? nlohmann::ordered_json(state.playlistName->toStdString()) : nlohmann::ordered_json();
  AnalyticsService::instance().trackPageView(QStringLiteral("audio"), std::move(properties));
}

void MusicPlayerPageState::trackAudioAction(const QString& action) {
  trackAudioAction(action, nlohmann::ordered_json::object());
}

void MusicPlayerPageState::trackAudioAction(const QString& action, const nlohmann::ordered_json& own) {
  const std::optional<MusicPlayerPlayingState> state = controlsState();
  if (!state) return;
  const Track* track = state->currentTrack();
  nlohmann::ordered_json properties = nlohmann::ordered_json::object();
  properties["resource_type"] = (track ? musicPageResourceType(*track) : QStringLiteral("song")).toStdString();
  for (auto it = own.begin(); it != own.end(); ++it) properties[it.key()] = it.value();
  MediaActionDetails details;
  details.trackIndex = state->currentIndex;
  details.trackTitle = track ? std::optional<QString>(track->title) : std::nullopt;
  details.playlistName = state->playlistName;
  AnalyticsService::instance().trackMediaAction(action, QStringLiteral("audio"), std::move(properties),
                                                track ? track->id : QString(), track ? track->title : QString(),
                                                details);
}

std::optional<MusicPlayerPlayingState> MusicPlayerPageState::controlsState() const {
  if (bloc_)
    if (const auto* playing = musicPagePlaying(bloc_->state())) return *playing;
  return std::nullopt;
}

bool MusicPlayerPageState::isTopmost() const {
  if (!router_ || !page_ || router_->stack().empty()) return false;
  return router_->stack().back()->view == page_;
}

void MusicPlayerPageState::setLeaving() {
  if (isLeaving_) return;
  isLeaving_ = true;
  refreshBody();
}

void MusicPlayerPageState::leaveBy(const QString& location) {
  if (!router_) return;
  setLeaving();
  router_->replace(location);
}

// ---- snapshots -------------------------------------------------------------

void MusicPlayerPageState::refreshBody() {
  const MusicPlayerState state = bloc_ ? bloc_->state() : MusicPlayerState{MusicPlayerInitialState{}};
  bodyKind_ = bodyKindFor(state, isLeaving_);
  title_ = QStringLiteral("磨耳朵");
  coverUrl_.clear();
  isPlaying_ = false;
  lyricsMode_ = false;
  errorMessage_.clear();
  recentEmptyLoading_ = false;
  recentEmptyError_.reset();
  if (const auto* playing = musicPagePlaying(state)) {
    const Track* track = playing->currentTrack();
    title_ = track ? track->title : QString();
    coverUrl_ = track ? track->coverUrl.value_or(QString()) : QString();
    isPlaying_ = playing->isPlaying;
    lyricsMode_ = playing->viewMode == PlayerViewMode::lyrics;
  } else if (const auto* error = std::get_if<MusicPlayerErrorState>(&state)) {
    errorMessage_ = error->message;
  } else if (const auto* empty = std::get_if<MusicPlayerRecentEmptyState>(&state)) {
    recentEmptyLoading_ = empty->isLoading;
    recentEmptyError_ = empty->errorMessage;
  }
  ++bodyRevision_;
  Q_EMIT bodyChanged();
}

void MusicPlayerPageState::refreshList() {
  const MusicPlayerState state = bloc_ ? bloc_->state() : MusicPlayerState{MusicPlayerInitialState{}};
  listCurrentIndex_ = -1;
  listRecentListening_ = false;
  listPlaying_ = false;
  listLoading_ = false;
  listError_.clear();
  if (const auto* playing = musicPagePlaying(state)) {
    tracks_->setTracks(playing->tracks);
    listCurrentIndex_ = playing->currentIndex;
    listRecentListening_ = playing->isRecentListening;
    listPlaying_ = playing->isPlaying;
    listLoading_ = playing->isLoadingRecentAlbums;
    listError_ = playing->recentLoadingError.value_or(QString());
  } else {
    tracks_->setTracks({});
    if (const auto* empty = std::get_if<MusicPlayerRecentEmptyState>(&state)) {
      listRecentListening_ = true;
      listLoading_ = empty->isLoading;
      listError_ = empty->errorMessage.value_or(QString());
    }
  }
  Q_EMIT listChanged();
}

void MusicPlayerPageState::refreshHeader() {
  const auto* playing = bloc_ ? musicPagePlaying(bloc_->state()) : nullptr;
  const bool show = playing && !VersionLimitService::isLimited() && playing->inBookshelf.has_value();
  const bool in = playing && playing->inBookshelf.value_or(false);
  if (show == showShelfButton_ && in == inBookshelf_) return;
  showShelfButton_ = show;
  inBookshelf_ = in;
  Q_EMIT headerChanged();
}

// ---- navigation and controls ----------------------------------------------

void MusicPlayerPageState::back() {
  if (router_ && page_) router_->popPage(page_);
}

void MusicPlayerPageState::selectAudio() {
  if (!isTopmost()) return;
  CategoryDetailParams params{QStringLiteral("audio"), QStringLiteral("听听"), std::nullopt};
  setLeaving();
  router_->replace(QStringLiteral("/category-detail"), QVariant::fromValue(params));
}

void MusicPlayerPageState::play() {
  trackAudioAction(QStringLiteral("play"));
  if (bloc_) bloc_->play();
}

void MusicPlayerPageState::pause() {
  trackAudioAction(QStringLiteral("pause"));
  if (bloc_) bloc_->pause();
}

void MusicPlayerPageState::previous() {
  trackAudioAction(QStringLiteral("previous"));
  if (bloc_) bloc_->previous();
}

void MusicPlayerPageState::next() {
  trackAudioAction(QStringLiteral("next"));
  if (bloc_) bloc_->next();
}

void MusicPlayerPageState::togglePlaybackMode() {
  trackAudioAction(QStringLiteral("playback_mode"));
  if (bloc_) bloc_->toggleShuffle();
}

void MusicPlayerPageState::seek(qint64 positionMs) {
  trackAudioAction(QStringLiteral("seek"), {{"position_seconds", positionMs / 1000}});
  if (bloc_) bloc_->seek(positionMs);
}

void MusicPlayerPageState::toggleViewMode() {
  if (bloc_) bloc_->toggleViewMode();
}

void MusicPlayerPageState::toggleBookshelf() {
  if (bloc_) bloc_->toggleBookshelf();
}

void MusicPlayerPageState::panelTrackTapped(int index) {
  trackAudioAction(QStringLiteral("playlist_track"), {{"target_track_index", index}});
  if (bloc_) bloc_->skipToTrack(index);
}

void MusicPlayerPageState::removeRecentTracks(const QStringList& trackKeys) {
  if (bloc_) bloc_->removeRecentTracks(trackKeys);
}

void MusicPlayerPageState::retryRecentLoading() {
  if (bloc_) bloc_->retryRecentLoading();
}

// ---- dialogs ---------------------------------------------------------------

void MusicPlayerPageState::openTimerDialog() {
  if (!router_) return;
  trackAudioAction(QStringLiteral("timer_settings"));
  const auto* playing = bloc_ ? musicPagePlaying(bloc_->state()) : nullptr;
  // Read in place: a copied optional read behind a ternary made g++ 12 (-O2) warn of an
  // uninitialised duration.
  int initialOption = 0;
  QString initialMinutesText;
  if (playing && playing->sleepTimerRemaining) {
    initialOption = 1;
    initialMinutesText =
        QString::number(std::chrono::duration_cast<std::chrono::minutes>(*playing->sleepTimerRemaining).count());
  }
  PageSpec spec;
  spec.component = kTimerDialogComponent;
  spec.transition = RouteTransition::Dialog;
  spec.properties.insert(QStringLiteral("pageState"), QVariant::fromValue<QObject*>(this));
  spec.properties.insert(QStringLiteral("initialOption"), initialOption);
  spec.properties.insert(QStringLiteral("initialMinutesText"), initialMinutesText);
  router_->pushModal(std::move(spec), RouteKind::Dialog, QStringLiteral("music_player_timer_dialog"));
}

void MusicPlayerPageState::openSpeedDialog() {
  if (!router_) return;
  trackAudioAction(QStringLiteral("speed_settings"));
  const auto* playing = bloc_ ? musicPagePlaying(bloc_->state()) : nullptr;
  PageSpec spec;
  spec.component = kSpeedDialogComponent;
  spec.transition = RouteTransition::Dialog;
  spec.properties.insert(QStringLiteral("pageState"), QVariant::fromValue<QObject*>(this));
  spec.properties.insert(QStringLiteral("selectedSpeed"), playing ? playing->playbackSpeed : 1.0);
  router_->pushModal(std::move(spec), RouteKind::Dialog, QStringLiteral("music_player_speed_dialog"));
}

bool MusicPlayerPageState::confirmSleepTimer(int option, const QString& minutesText) {
  if (option == 1) {
    const std::optional<int> minutes = parseTimerMinutes(minutesText);
    if (!minutes) return false;
    trackAudioAction(QStringLiteral("timer"), {{"timer_minutes", *minutes}});
    if (bloc_) bloc_->add(MusicPlayerSetSleepTimerEvent{*minutes});
    return true;
  }
  trackAudioAction(QStringLiteral("timer"), {{"timer_minutes", 0}});
  if (bloc_) bloc_->add(MusicPlayerSetSleepTimerEvent{std::nullopt});
  return true;
}

void MusicPlayerPageState::chooseSpeed(double speed) {
  trackAudioAction(QStringLiteral("speed"), {{"playback_speed", speed}});
  if (bloc_) bloc_->setSpeed(speed);
}

// ---- the playlist sheet ----------------------------------------------------

void MusicPlayerPageState::openPlaylistSheet() {
  trackAudioAction(QStringLiteral("playlist"));
  showPlaylistSheet();
}

bool MusicPlayerPageState::isRecentContext(const MusicPlayerState& state) {
  if (std::holds_alternative<MusicPlayerRecentEmptyState>(state)) return true;
  const auto* playing = musicPagePlaying(state);
  return playing && playing->isRecentListening;
}

void MusicPlayerPageState::setSheetOpen(bool open) {
  if (open == playlistSheetOpen_) return;
  playlistSheetOpen_ = open;
  Q_EMIT playlistSheetOpenChanged();
}

QCoro::Task<> MusicPlayerPageState::showPlaylistSheet() {
  if (playlistSheetOpen_ || !router_ || !bloc_) co_return;
  setSheetOpen(true);
  const int generation = ++sheetGeneration_;
  PageSpec spec;
  spec.component = kPlaylistSheetComponent;
  spec.transition = RouteTransition::Sheet;
  spec.properties.insert(QStringLiteral("pageState"), QVariant::fromValue<QObject*>(this));
  spec.properties.insert(QStringLiteral("darkBarrier"), isRecentContext(bloc_->state()));
  QPointer<MusicPlayerPageState> self(this);
  QPointer<Router> router = router_;
  const QString name = QStringLiteral("music_player_playlist_sheet");
  const QVariant result = co_await router->pushModal(std::move(spec), RouteKind::Sheet, name);
  if (!self) co_return;
  if (generation == sheetGeneration_) {
    playlistSheet_.clear();
    setSheetOpen(false);
  }
  if (result.typeId() == QMetaType::Bool && result.toBool() && page_) co_await addRecentResourcesTask();
}

void MusicPlayerPageState::sheetAttached(QQuickItem* sheet) {
  playlistSheet_ = ModalRouteItem::nearest(sheet);
}

bool MusicPlayerPageState::sheetTrackTapped(int index) {
  const auto* playing = bloc_ ? musicPagePlaying(bloc_->state()) : nullptr;
  if (!playing) return false;
  const bool recent = playing->isRecentListening;
  trackAudioAction(QStringLiteral("playlist_track"), {{"target_track_index", index}});
  bloc_->skipToTrack(index);
  return !recent;
}

void MusicPlayerPageState::dismissPlaylist() {
  QPointer<ModalRouteItem> sheet = playlistSheet_;
  playlistSheet_.clear();
  if (playlistSheetOpen_ && sheet && sheet->isCurrent()) sheet->close();
  // The closed sheet's own ending must not clear a sheet opened after it.
  ++sheetGeneration_;
  setSheetOpen(false);
}

// ---- adding to the recent-listening queue ----------------------------------

void MusicPlayerPageState::addRecentResources() { addRecentResourcesTask(); }

QCoro::Task<> MusicPlayerPageState::addRecentResourcesTask() {
  if (isAddingRecentResources_ || !bloc_ || !router_) co_return;
  if (!isRecentContext(bloc_->state())) co_return;
  isAddingRecentResources_ = true;
  QPointer<MusicPlayerPageState> self(this);
  QPointer<Router> router = router_;
  const QString location = QStringLiteral("/album-select");
  const QVariant purpose = QVariant::fromValue(AlbumSelectionPurpose::audioListening);
  QVariant chosen;
  try {
    chosen = co_await router->push(location, purpose);
  } catch (...) {
    if (self) self->isAddingRecentResources_ = false;
    throw;
  }
  if (!self) co_return;
  isAddingRecentResources_ = false;
  if (!page_ || chosen.metaType() != QMetaType::fromType<AlbumInfo>()) co_return;
  // The queue was left (or playback stopped) while the picker was open.
  if (!bloc_ || !isRecentContext(bloc_->state())) co_return;
  const AlbumInfo info = chosen.value<AlbumInfo>();
  RecentListeningAlbum album{info.albumId, info.resourceType, info.albumName, info.coverUrl};
  if (!isValidRecentListeningAlbum(album)) co_return;
  bloc_->add(MusicPlayerAddRecentAlbumEvent{album});
}

}  // namespace lk
