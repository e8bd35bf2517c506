#include "features/video_player/presentation/pages/video_player_page_state.h"

#include "core/analytics/analytics_service.h"
#include "core/error/state_error.h"
#include "core/services/app_host.h"
#include "core/services/version_limit_service.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/media_player/presentation/bloc/music_player_event.h"
#include "features/video_player/presentation/bloc/dlna_bloc.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "features/video_player/presentation/bloc/video_player_view_handlers.h"
#include "features/word_detail/presentation/word_detail_audio_player.h"
#include "features/word_detail/presentation/word_detail_sheet.h"
#include "platform/channel/method_channel.h"
#include "platform/media/video_player.h"
#include "platform/router/router.h"
#include "platform/time/clock.h"
#include "shared/models/word_notebook_source.h"
#include "shared/widgets/adaptive_modals.h"
#include "shared/widgets/snack_bar_messenger.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTimer>

#include <stdexcept>

namespace lk {

namespace {

Q_LOGGING_CATEGORY(lcVideoPage, "lk.video.page")

const QString kEarTrainingFailed = QStringLiteral("切换磨耳朵失败，请稍后重试");
const QString kLeaveFailed = QStringLiteral("退出投屏未完成，请重试");
const QString kWordMissing = QStringLiteral("暂无该单词详情");
const QString kWordFailed = QStringLiteral("单词详情加载失败，请稍后重试");

MethodChannelRegistry*& testWindowChannels() {
  static MethodChannelRegistry* channels = nullptr;
  return channels;
}

}  // namespace

const QUrl VideoPlayerPageState::kPageComponent(
    QStringLiteral("qrc:/Tavikora/features/video_player/presentation/pages/VideoPlayerPage.qml"));

VideoPlayerPageState::VideoPlayerPageState(QQuickItem* page, Collaborators collaborators)
    : QObject(page), page_(page), deps_(std::move(collaborators)) {
  handlers_ = new VideoPlayerViewHandlers(deps_.video, deps_.router, this);
  if (deps_.video) {
    shown_ = last_ = deps_.video->state();
    connect(deps_.video, &VideoPlayerBloc::stateChanged, this, &VideoPlayerPageState::onStateChanged);
    if (QObject* player = controller())
      connect(static_cast<VideoPlayerController*>(player), &VideoPlayerController::valueChanged, this,
              &VideoPlayerPageState::flagsChanged);
  }
  if (deps_.casting) connect(deps_.casting, &DlnaBloc::panelChanged, this, &VideoPlayerPageState::flagsChanged);
  if (deps_.router && page) {
    QPointer<VideoPlayerPageState> self(this);
    deps_.router->setPopGuard(page, [self](bool didPop) {
      if (self) self->leave(didPop);
    });
    // A membership redirect that found the page covered (a sheet over it)
    // goes on once the page is on top again: the page no longer leaves any
    // other way.
    connect(deps_.router, &Router::locationChanged, this, [this] {
      if (!redirectAwaitsTop_ || !isTopRoute()) return;
      redirectAwaitsTop_ = false;
      QTimer::singleShot(0, this, [this] { replaceWithMembershipPurchase(); });
    });
  }
  // The picture will be drawn in the page's window: an engine opening for it
  // makes its output there before the page's picture item exists.
  if (page) {
    VideoPlayer::setVideoWindow(page->window());
    connect(page, &QQuickItem::windowChanged, this, [](QQuickWindow* window) { VideoPlayer::setVideoWindow(window); });
  }
  if (qGuiApp) qGuiApp->installEventFilter(this);
  // A page opened over a player that is still fullscreen (an earlier page
  // went without leaving it) takes the window along at once.
  if (const VideoPlayerReadyState* s = ready(); s && s->isFullscreen) setWindowsFullscreen(true);
}

bool VideoPlayerPageState::isDecimalId(const QString& id) {
  static const QRegularExpression digits(QStringLiteral("^-?\\d+$"));
  bool ok = false;
  id.toLongLong(&ok);
  return ok && digits.match(id).hasMatch();
}

void VideoPlayerPageState::setWindowChannelsForTesting(MethodChannelRegistry* channels) {
  testWindowChannels() = channels;
}

VideoPlayerPageState::~VideoPlayerPageState() {
  if (qGuiApp) qGuiApp->removeEventFilter(this);
  setWindowsFullscreen(false);
}

VideoPlayerBloc* VideoPlayerPageState::bloc() const { return deps_.video; }

const VideoPlayerReadyState* VideoPlayerPageState::ready() const {
  return deps_.video ? std::get_if<VideoPlayerReadyState>(&deps_.video->state()) : nullptr;
}

// ---- what the body shows ---------------------------------------------------

bool VideoPlayerPageState::bodyRebuilds(const VideoPlayerState& previous, const VideoPlayerState& next) {
  if (previous.index() != next.index()) return true;
  if (const auto* a = std::get_if<VideoPlayerErrorState>(&previous))
    return a->message != std::get<VideoPlayerErrorState>(next).message;
  const auto* a = std::get_if<VideoPlayerReadyState>(&previous);
  if (!a) return false;
  const auto& b = std::get<VideoPlayerReadyState>(next);
  return a->isFullscreen != b.isFullscreen || a->currentEpisodeIndex != b.currentEpisodeIndex ||
         a->controller != b.controller || !(a->videoDetail == b.videoDetail) || a->isCasting != b.isCasting ||
         a->castingDeviceName != b.castingDeviceName || a->playbackSpeed != b.playbackSpeed ||
         a->playbackMode != b.playbackMode || a->isLoadingLyrics != b.isLoadingLyrics ||
         a->lyricsCache != b.lyricsCache || a->inBookshelf != b.inBookshelf || a->skipMiniPlayer != b.skipMiniPlayer;
}

QString VideoPlayerPageState::bodyKind() const {
  if (std::holds_alternative<VideoPlayerReadyState>(shown_)) return QStringLiteral("ready");
  if (std::holds_alternative<VideoPlayerErrorState>(shown_)) return QStringLiteral("error");
  return QStringLiteral("skeleton");
}

QString VideoPlayerPageState::errorMessage() const {
  const auto* error = std::get_if<VideoPlayerErrorState>(&shown_);
  return error ? error->message : QString();
}

#define LK_SHOWN_READY const auto* s = std::get_if<VideoPlayerReadyState>(&shown_)

bool VideoPlayerPageState::isFullscreen() const {
  LK_SHOWN_READY;
  return s && s->isFullscreen;
}

QObject* VideoPlayerPageState::controller() const {
  LK_SHOWN_READY;
  return s ? s->controller.data() : nullptr;
}

QString VideoPlayerPageState::albumTitle() const {
  LK_SHOWN_READY;
  return s ? s->videoDetail.title : QString();
}

QString VideoPlayerPageState::albumSource() const {
  LK_SHOWN_READY;
  return s ? s->videoDetail.source.value_or(QString()) : QString();
}

QString VideoPlayerPageState::albumDescription() const {
  LK_SHOWN_READY;
  return s ? s->videoDetail.description.value_or(QString()) : QString();
}

QString VideoPlayerPageState::episodeTitle() const {
  LK_SHOWN_READY;
  return s && s->currentEpisodeIndex < s->totalEpisodes() ? s->currentEpisode().title : QString();
}

QVariantList VideoPlayerPageState::episodes() const {
  LK_SHOWN_READY;
  QVariantList out;
  if (!s) return out;
  for (const VideoEpisode& episode : s->episodes())
    out.append(QVariantMap{{QStringLiteral("id"), episode.id},
                           {QStringLiteral("title"), episode.title},
                           {QStringLiteral("episodeNumber"), episode.episodeNumber},
                           {QStringLiteral("coverUrl"), episode.coverUrl.value_or(QString())}});
  return out;
}

int VideoPlayerPageState::currentEpisodeIndex() const {
  LK_SHOWN_READY;
  return s ? s->currentEpisodeIndex : 0;
}

QVariantList VideoPlayerPageState::recommendations() const {
  LK_SHOWN_READY;
  QVariantList out;
  if (!s) return out;
  for (const VideoRecommendation& r : s->videoDetail.recommendations) {
    // A card that could not open its album is not offered.
    if (!isDecimalId(r.id)) continue;
    out.append(QVariantMap{{QStringLiteral("id"), r.id},
                           {QStringLiteral("title"), r.title},
                           {QStringLiteral("coverUrl"), r.coverUrl},
                           {QStringLiteral("description"), r.description.value_or(QString())},
                           {QStringLiteral("tag"), r.tag.value_or(QString())}});
  }
  return out;
}

bool VideoPlayerPageState::showShelfButton() const {
  LK_SHOWN_READY;
  return s && s->inBookshelf.has_value() && !VersionLimitService::isLimited();
}

bool VideoPlayerPageState::inBookshelf() const {
  LK_SHOWN_READY;
  return s && s->inBookshelf.value_or(false);
}

bool VideoPlayerPageState::hasLyrics() const {
  LK_SHOWN_READY;
  return s && s->currentLyrics().has_value();
}

QString VideoPlayerPageState::currentLyrics() const {
  LK_SHOWN_READY;
  return s ? s->currentLyrics().value_or(QString()) : QString();
}

bool VideoPlayerPageState::isLoadingLyrics() const {
  LK_SHOWN_READY;
  return s && s->isLoadingLyrics;
}

QString VideoPlayerPageState::castingDeviceName() const {
  LK_SHOWN_READY;
  return s ? s->castingDeviceName.value_or(QString()) : QString();
}

#undef LK_SHOWN_READY

bool VideoPlayerPageState::castLoading() const { return deps_.casting && deps_.casting->loading(); }

QString VideoPlayerPageState::castError() const { return deps_.casting ? deps_.casting->error() : QString(); }

bool VideoPlayerPageState::earTrainingEnabled() const {
  const VideoPlayerReadyState* s = ready();
  return !isSwitchingToEarTraining_ && s && s->controller && s->controller->value().isInitialized;
}

QString VideoPlayerPageState::earTrainingLabel() const {
  return isSwitchingToEarTraining_ ? QStringLiteral("切换中…") : QStringLiteral("磨耳朵");
}

void VideoPlayerPageState::setFlag(bool& flag, bool value) {
  if (flag == value) return;
  flag = value;
  Q_EMIT flagsChanged();
}

// ---- listeners -------------------------------------------------------------

void VideoPlayerPageState::onStateChanged() {
  const VideoPlayerState next = deps_.video->state();
  const VideoPlayerState previous = last_;
  last_ = next;
  const auto* nextReady = std::get_if<VideoPlayerReadyState>(&next);
  const auto* previousReady = std::get_if<VideoPlayerReadyState>(&previous);
  // A page that was replaced (another album's page took its place) counts no view of the new album.
  if (nextReady && isInStack()) trackPageViewIfNeeded(*nextReady);
  if (std::holds_alternative<VideoPlayerMembershipRequiredState>(next) &&
      !std::holds_alternative<VideoPlayerMembershipRequiredState>(previous))
    openMembershipPurchase();
  const bool wasFullscreen = previousReady && previousReady->isFullscreen;
  const bool fullscreen = nextReady && nextReady->isFullscreen;
  if (wasFullscreen != fullscreen) setWindowsFullscreen(fullscreen);
  if (bodyRebuilds(shown_, next)) {
    QObject* oldController = controller();
    shown_ = next;
    ++bodyRevision_;
    if (oldController)
      disconnect(static_cast<VideoPlayerController*>(oldController), &VideoPlayerController::valueChanged, this,
                 nullptr);
    if (QObject* player = controller())
      connect(static_cast<VideoPlayerController*>(player), &VideoPlayerController::valueChanged, this,
              &VideoPlayerPageState::flagsChanged);
    Q_EMIT bodyChanged();
  }
  Q_EMIT flagsChanged();
}

void VideoPlayerPageState::trackPageViewIfNeeded(const VideoPlayerReadyState& state) {
  if (lastTrackedVideoId_ == state.videoDetail.id) return;
  lastTrackedVideoId_ = state.videoDetail.id;
  nlohmann::ordered_json properties = nlohmann::ordered_json::object();
  properties["resource_id"] = state.videoDetail.id.toStdString();
  properties["resource_type"] = "video_album";
  properties["resource_title"] = state.videoDetail.title.toStdString();
  properties["episode_index"] = state.currentEpisodeIndex;
  properties["episode_title"] =
      state.currentEpisodeIndex < state.totalEpisodes() ? state.currentEpisode().title.toStdString() : std::string();
  AnalyticsService::instance().trackPageView(QStringLiteral("video"), std::move(properties));
}

void VideoPlayerPageState::setWindowsFullscreen(bool on) {
  if (on == isWindowsFullscreen_) return;
  isWindowsFullscreen_ = on;
  MethodChannelRegistry* channels = deps_.channels    ? deps_.channels
                                    : testWindowChannels() ? testWindowChannels()
                                                           : AppHost::channels();
  if (!channels) return;
  // Not awaited: the page never waits for the window.
  channels->invoke(QStringLiteral("lk_desktop/window"), MethodCall{QStringLiteral("setFullscreen"), QVariant(on)},
                   [](MethodResult result) {
                     if (result.isSuccess()) return;
                     const QString error = result.kind == MethodResult::Kind::NotImplemented
                                               ? QStringLiteral("not implemented")
                                               : result.errorCode + QStringLiteral(": ") + result.errorMessage;
                     qCWarning(lcVideoPage).noquote() << "Windows fullscreen change failed:" << error;
                   });
}

bool VideoPlayerPageState::isTopRoute() const {
  if (!deps_.router || !page_ || deps_.router->stack().empty()) return false;
  return deps_.router->stack().back()->view == page_.data();
}

bool VideoPlayerPageState::isInStack() const {
  if (!deps_.router) return true;
  for (const auto& entry : deps_.router->stack())
    if (page_ && entry->view == page_.data()) return true;
  return false;
}

bool VideoPlayerPageState::handleKey(int key, bool autoRepeat) {
  if (!isWindowsFullscreen_ || key != Qt::Key_Escape || autoRepeat || !isTopRoute() || !deps_.video) return false;
  deps_.video->add(VideoPlayerToggleFullscreenEvent{});
  return true;
}

bool VideoPlayerPageState::eventFilter(QObject* watched, QEvent* event) {
  // Key presses reach the window first and then its items: only the window's counts.
  if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (handleKey(key->key(), key->isAutoRepeat())) return true;
  }
  return QObject::eventFilter(watched, event);
}

// ---- simple actions --------------------------------------------------------

void VideoPlayerPageState::selectTab(int index) {
  if (index == selectedTab_ || index < 0 || index > 1) return;
  selectedTab_ = index;
  Q_EMIT selectedTabChanged();
}

void VideoPlayerPageState::seekTo(qint64 positionMs) {
  if (deps_.video) deps_.video->add(VideoPlayerSeekEvent{positionMs});
}

void VideoPlayerPageState::selectEpisode(int index) {
  if (deps_.video) deps_.video->add(VideoPlayerSwitchEpisodeEvent{index, false, 0});
}

void VideoPlayerPageState::showEpisodesSheet() { openEpisodesSheet(false); }

void VideoPlayerPageState::showEpisodeSelector() { openEpisodesSheet(true); }

void VideoPlayerPageState::openEpisodesSheet(bool recorded) {
  const auto* s = std::get_if<VideoPlayerReadyState>(&shown_);
  if (!s || !deps_.router) return;
  if (recorded) trackVideoAction(QStringLiteral("episode_selector"));
  const auto run = [](QPointer<VideoPlayerPageState> self, Router* router, QVariantList episodes, int current,
                      bool recorded) -> QCoro::Task<> {
    AdaptiveModalOptions options;
    options.name = QStringLiteral("video_episodes");
    ModalContent content = ModalContent::fromUrl(
        QUrl(QStringLiteral("qrc:/Tavikora/features/video_player/presentation/widgets/EpisodesBottomSheet.qml")),
        {{QStringLiteral("episodes"), episodes}, {QStringLiteral("currentEpisodeIndex"), current}});
    const QVariant chosen = co_await AdaptiveModals::showAdaptiveModal(*router, std::move(content), options);
    if (!self || !chosen.isValid() || chosen.isNull()) co_return;
    const int index = chosen.toInt();
    if (recorded && index >= 0 && index < episodes.size()) {
      nlohmann::ordered_json properties = nlohmann::ordered_json::object();
      properties["target_episode_index"] = index;
      properties["target_episode_title"] = episodes.at(index).toMap().value(QStringLiteral("title")).toString().toStdString();
      self->trackVideoAction(QStringLiteral("episode_switch"), std::move(properties));
    }
    self->selectEpisode(index);
  };
  run(QPointer<VideoPlayerPageState>(this), deps_.router, episodes(), s->currentEpisodeIndex, recorded);
}

void VideoPlayerPageState::retryCastEpisode() {
  const VideoPlayerReadyState* s = ready();
  if (s && deps_.video) deps_.video->add(VideoPlayerSwitchEpisodeEvent{s->currentEpisodeIndex, true, 0});
}

void VideoPlayerPageState::trackVideoAction(const QString& action, nlohmann::ordered_json properties) {
  const VideoPlayerReadyState* s = ready();
  if (!s) return;
  MediaActionDetails details;
  details.episodeIndex = s->currentEpisodeIndex;
  if (s->currentEpisodeIndex < s->totalEpisodes()) details.episodeTitle = s->currentEpisode().title;
  AnalyticsService::instance().trackMediaAction(action, QStringLiteral("video"), std::move(properties),
                                                s->videoDetail.id, s->videoDetail.title, details);
}

void VideoPlayerPageState::openRecommendation(int index) {
  const QVariantList cards = recommendations();
  if (index < 0 || index >= cards.size() || !deps_.video || !deps_.router) return;
  const QVariantMap card = cards.at(index).toMap();
  deps_.video->add(VideoPlayerInitializeFromApiEvent{QStringLiteral("video_album"),
                                                      card.value(QStringLiteral("id")).toString().toLongLong(),
                                                      card.value(QStringLiteral("title")).toString(), std::nullopt});
  deps_.router->replace(QStringLiteral("/video-player"));
}

void VideoPlayerPageState::toggleBookshelf() {
  if (deps_.video) deps_.video->add(VideoPlayerToggleBookshelfEvent{});
}

void VideoPlayerPageState::toggleFullscreen() {
  if (!deps_.video) return;
  if (const VideoPlayerReadyState* s = ready())
    trackVideoAction(s->isFullscreen ? QStringLiteral("exit_fullscreen") : QStringLiteral("fullscreen"));
  deps_.video->add(VideoPlayerToggleFullscreenEvent{});
}

void VideoPlayerPageState::stopCasting() {
  if (deps_.video) deps_.video->add(VideoPlayerStopCastingEvent{true, std::nullopt});
}

void VideoPlayerPageState::back() {
  if (deps_.router && isTopRoute()) deps_.router->pop();
}

void VideoPlayerPageState::startEarTraining() { runEarTraining(); }

void VideoPlayerPageState::wordTapped(const QString& rawWord) { runWordLookup(rawWord); }

// ---- leaving ---------------------------------------------------------------

QCoro::Task<void> VideoPlayerPageState::leave(bool didPop) {
  if (isLeaving_ || (isSwitchingToEarTraining_ && !didPop) || !deps_.video) co_return;
  QPointer<VideoPlayerPageState> self(this);
  QPointer<VideoPlayerBloc> video(deps_.video);
  Router* router = deps_.router;
  QPointer<QQuickItem> page = page_;
  const VideoPlayerReadyState* s = ready();
  if (!didPop && s && s->isFullscreen) {
    // The first back only leaves fullscreen.
    video->add(VideoPlayerToggleFullscreenEvent{});
    co_return;
  }
  isLeaving_ = true;
  const bool casting = s && s->isCasting;
  const bool skipMiniPlayer = deps_.skipMiniPlayer || (s && s->skipMiniPlayer);
  bool failed = false;
  try {
    if (casting) {
      AsyncCompleter<> stopped;
      VideoPlayerStopCastingEvent stopCasting{!didPop && !skipMiniPlayer, stopped};
      video->add(stopCasting);
      co_await stopped.future();
    }
    if (skipMiniPlayer && video) {
      AsyncCompleter<> stopped;
      video->add(VideoPlayerStopEvent{stopped});
      co_await stopped.future();
    }
  } catch (...) {
    failed = true;
  }
  if (!self || didPop) co_return;
  if (!failed && !isRedirecting_) {
    restoreSystemUI();
    if (router && router->closePage(page)) co_return;
    failed = true;
  }
  if (isRedirecting_) co_return;
  isLeaving_ = false;
  SnackBarMessenger::instance().show(kLeaveFailed, kSnackBarMs);
}

QCoro::Task<void> VideoPlayerPageState::openMembershipPurchase() {
  if (isRedirecting_) co_return;
  isRedirecting_ = true;
  isLeaving_ = true;
  QPointer<VideoPlayerPageState> self(this);
  AsyncCompleter<> stopped;
  deps_.video->add(VideoPlayerStopEvent{stopped});
  co_await stopped.waitFor(3000, Clock::shared());  // a time-out or a failure is ignored
  if (!self) co_return;
  restoreSystemUI();
  replaceWithMembershipPurchase();
}

void VideoPlayerPageState::replaceWithMembershipPurchase() {
  if (!deps_.router || !page_) return;
  if (isTopRoute())
    deps_.router->replace(QStringLiteral("/membership-purchase"));
  else if (isInStack())
    redirectAwaitsTop_ = true;
}

// ---- ear training ----------------------------------------------------------

QCoro::Task<void> VideoPlayerPageState::runEarTraining() {
  if (isSwitchingToEarTraining_ || isLookingUpWord_ || !deps_.video) co_return;
  QPointer<VideoPlayerPageState> self(this);
  QPointer<VideoPlayerBloc> video(deps_.video);
  QPointer<MusicPlayerBloc> music(deps_.music);
  QPointer<DlnaBloc> casting(deps_.casting);
  Router* router = deps_.router;
  setFlag(isSwitchingToEarTraining_, true);
  bool castingStopped = false;
  bool handedOver = false;
  std::optional<QString> failure;
  try {
    AsyncCompleter<VideoPlayerReadyState> prepared;
    video->add(VideoPlayerPrepareAudioEvent{prepared});
    const VideoPlayerReadyState paused = co_await prepared.future();
    // The television gives the episode back before the audio player takes it.
    if (self && self->isTopRoute() && casting && (paused.isCasting || casting->hasDevice())) {
      AsyncCompleter<> stopped;
      casting->add(DlnaStopCastingEvent{stopped, false});
      co_await stopped.future();
      castingStopped = true;
    }
    if (self && self->isTopRoute() && video) {
      std::vector<Track> tracks;
      for (const VideoEpisode& episode : paused.episodes()) {
        Track track;
        track.id = episode.id;
        track.title = episode.title;
        track.artist = paused.videoDetail.source.value_or(QString());
        track.audioUrl = episode.videoUrl;
        track.coverUrl = episode.coverUrl;
        track.lyricsUrl = episode.lyricsUrl;
        track.albumName = paused.videoDetail.title;
        track.resourceType = episode.resourceType;
        tracks.push_back(track);
      }
      AsyncCompleter<> stopped;
      video->add(VideoPlayerStopEvent{stopped});
      co_await stopped.future();
      if (self && self->isTopRoute()) {
        if (!music || !router) throw std::runtime_error("no audio player");
        music->add(MusicPlayerInitializeFromTracksEvent{tracks, paused.currentEpisodeIndex, paused.videoDetail.title,
                                                        false});
        handedOver = true;
        router->replace(QStringLiteral("/audio-player"));
      }
    }
  } catch (const StateError& error) {
    failure = error.message();
  } catch (...) {
    failure = kEarTrainingFailed;
  }
  if (failure && self) SnackBarMessenger::instance().show(*failure, kSnackBarMs);
  if (!handedOver && video && !video->isClosed()) video->add(VideoPlayerCancelAudioEvent{castingStopped});
  if (self) self->setFlag(self->isSwitchingToEarTraining_, false);
}

// ---- word lookup -----------------------------------------------------------

QString VideoPlayerPageState::normalizeVideoWord(const QString& raw) {
  static const QRegularExpression edges(QStringLiteral("^[^a-z]+|[^a-z']+$"));
  QString word = raw.trimmed().toLower();
  word.remove(edges);
  return word;
}

const WordDetail* VideoPlayerPageState::findVideoWordDetail(const WordDetailMap& details, const QString& word) {
  if (const WordDetail* exact = findWordDetail(details, word)) return exact;
  for (const auto& [key, detail] : details)
    if (key.toLower() == word || detail.word.toLower() == word) return &detail;
  return nullptr;
}

QCoro::Task<void> VideoPlayerPageState::runWordLookup(QString rawWord) {
  if (isLookingUpWord_) co_return;
  const QString word = normalizeVideoWord(rawWord);
  const auto* s = std::get_if<VideoPlayerReadyState>(&shown_);
  if (word.isEmpty() || !s || s->currentEpisodeIndex >= s->totalEpisodes() || !deps_.video) co_return;
  QPointer<VideoPlayerPageState> self(this);
  QPointer<VideoPlayerBloc> video(deps_.video);
  Router* router = deps_.router;
  std::shared_ptr<WordDetailRepository> words = deps_.words;
  const QString episodeId = s->currentEpisode().id;
  const QString albumId = s->videoDetail.id;
  bool wasPlaying = s->isPlaying;
  if (!s->isCasting && s->controller) wasPlaying = s->controller->value().isPlaying;
  setFlag(isLookingUpWord_, true);
  if (wasPlaying) video->add(VideoPlayerPauseEvent{});
  bool failed = false;
  bool missing = false;
  try {
    if (!words || !router) throw std::runtime_error("no word repository");
    const QStringList asked{word};
    const WordDetailMap details = co_await words->getDetails(asked);
    if (!self) co_return;
    const WordDetail* found = findVideoWordDetail(details, word);
    if (!found) {
      missing = true;
    } else {
      if (!isDecimalId(episodeId) && !isDecimalId(albumId)) throw std::runtime_error("no notebook id");
      const WordNotebookSource source = WordNotebookSource::video(albumId, episodeId);
      auto audio = std::make_shared<JustAudioWordDetailAudioPlayer>();
      WordDetailSheetOptions options;
      options.audioPlayer = audio;
      const WordDetail shown = *found;
      bool sheetFailed = false;
      try {
        co_await WordDetailSheet::show(*router, shown, source, options);
      } catch (...) {
        sheetFailed = true;
      }
      co_await audio->stop();
      co_await audio->dispose();
      if (sheetFailed) throw std::runtime_error("word sheet failed");
    }
  } catch (...) {
    failed = true;
  }
  if (!self) co_return;
  if (missing) SnackBarMessenger::instance().show(kWordMissing, kSnackBarMs);
  if (failed) SnackBarMessenger::instance().show(kWordFailed, kSnackBarMs);
  setFlag(isLookingUpWord_, false);
  const VideoPlayerReadyState* now = ready();
  if (wasPlaying && now && now->currentEpisodeIndex < now->totalEpisodes() && now->currentEpisode().id == episodeId &&
      video)
    video->add(VideoPlayerPlayEvent{});
}

}  // namespace lk
