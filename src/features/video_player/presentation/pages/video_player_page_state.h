#pragma once
// The route side of the video page over the app-wide VideoPlayerBloc (which
// outlives the page): what the body shows, rebuilt only when the fields the
// page uses change; one page view per album; the window's fullscreen through
// "lk_desktop/window" and Esc; the hand-off to ear training in the audio
// player; the word lookup from the transcript; and the leave sequence, which
// the router asks before every pop (Router::setPopGuard). Parented to the page.
#include "features/video_player/presentation/bloc/video_player_state.h"
#include "features/word_detail/domain/repositories/word_detail_repository.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

class QQuickItem;

namespace lk {

class DlnaBloc;
class MethodChannelRegistry;
class MusicPlayerBloc;
class Router;
class VideoPlayerBloc;
class VideoPlayerViewHandlers;

class VideoPlayerPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Built by the video player route")
  Q_MOC_INCLUDE("features/video_player/presentation/bloc/video_player_bloc.h")
  Q_MOC_INCLUDE("features/video_player/presentation/bloc/video_player_view_handlers.h")
  Q_PROPERTY(lk::VideoPlayerBloc* bloc READ bloc CONSTANT)
  Q_PROPERTY(lk::VideoPlayerViewHandlers* handlers READ handlers CONSTANT)
  // "ready", "error" or "skeleton".
  Q_PROPERTY(QString bodyKind READ bodyKind NOTIFY bodyChanged)
  Q_PROPERTY(int bodyRevision READ bodyRevision NOTIFY bodyChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY bodyChanged)
  Q_PROPERTY(bool isFullscreen READ isFullscreen NOTIFY bodyChanged)
  Q_PROPERTY(QObject* controller READ controller NOTIFY bodyChanged)
  Q_PROPERTY(QString albumTitle READ albumTitle NOTIFY bodyChanged)
  Q_PROPERTY(QString albumSource READ albumSource NOTIFY bodyChanged)
  Q_PROPERTY(QString albumDescription READ albumDescription NOTIFY bodyChanged)
  Q_PROPERTY(QString episodeTitle READ episodeTitle NOTIFY bodyChanged)
  // Maps {id, title, episodeNumber, coverUrl}.
  Q_PROPERTY(QVariantList episodes READ episodes NOTIFY bodyChanged)
  Q_PROPERTY(int currentEpisodeIndex READ currentEpisodeIndex NOTIFY bodyChanged)
  // Maps {id, title, coverUrl, description, tag}; cards whose id is not a
  // decimal integer are left out.
  Q_PROPERTY(QVariantList recommendations READ recommendations NOTIFY bodyChanged)
  Q_PROPERTY(bool showShelfButton READ showShelfButton NOTIFY bodyChanged)
  Q_PROPERTY(bool inBookshelf READ inBookshelf NOTIFY bodyChanged)
  Q_PROPERTY(bool hasLyrics READ hasLyrics NOTIFY bodyChanged)
  Q_PROPERTY(QString currentLyrics READ currentLyrics NOTIFY bodyChanged)
  Q_PROPERTY(bool isLoadingLyrics READ isLoadingLyrics NOTIFY bodyChanged)
  Q_PROPERTY(QString castingDeviceName READ castingDeviceName NOTIFY bodyChanged)
  Q_PROPERTY(int selectedTab READ selectedTab WRITE selectTab NOTIFY selectedTabChanged)
  Q_PROPERTY(bool switchingToEarTraining READ switchingToEarTraining NOTIFY flagsChanged)
  Q_PROPERTY(bool earTrainingEnabled READ earTrainingEnabled NOTIFY flagsChanged)
  Q_PROPERTY(QString earTrainingLabel READ earTrainingLabel NOTIFY flagsChanged)
  // The casting panel's status line: the cast session loading or failed.
  Q_PROPERTY(bool castLoading READ castLoading NOTIFY flagsChanged)
  Q_PROPERTY(QString castError READ castError NOTIFY flagsChanged)

 public:
  static const QUrl kPageComponent;
  static constexpr int kSnackBarMs = 4000;

  struct Collaborators {
    Router* router = nullptr;
    VideoPlayerBloc* video = nullptr;
    MusicPlayerBloc* music = nullptr;  // null: the hand-off fails
    std::shared_ptr<WordDetailRepository> words;
    // The casting controller, where a casting repository exists (never in the app).
    DlnaBloc* casting = nullptr;
    // The window channel's registry; null: AppHost::channels().
    MethodChannelRegistry* channels = nullptr;
    // The route opened a playlist without mini player: leaving stops the
    // video in any state, also one still opening (no ready state to say so yet).
    bool skipMiniPlayer = false;
  };

  VideoPlayerPageState(QQuickItem* page, Collaborators collaborators);
  ~VideoPlayerPageState() override;

  VideoPlayerBloc* bloc() const;
  VideoPlayerViewHandlers* handlers() const { return handlers_; }
  QString bodyKind() const;
  int bodyRevision() const { return bodyRevision_; }
  QString errorMessage() const;
  bool isFullscreen() const;
  QObject* controller() const;
  QString albumTitle() const;
  QString albumSource() const;
  QString albumDescription() const;
  QString episodeTitle() const;
  QVariantList episodes() const;
  int currentEpisodeIndex() const;
  QVariantList recommendations() const;
  bool showShelfButton() const;
  bool inBookshelf() const;
  bool hasLyrics() const;
  QString currentLyrics() const;
  bool isLoadingLyrics() const;
  QString castingDeviceName() const;
  bool castLoading() const;
  QString castError() const;
  int selectedTab() const { return selectedTab_; }
  bool switchingToEarTraining() const { return isSwitchingToEarTraining_; }
  bool earTrainingEnabled() const;
  QString earTrainingLabel() const;

  // Whether a change from `previous` to `next` rebuilds the body.
  static bool bodyRebuilds(const VideoPlayerState& previous, const VideoPlayerState& next);
  // Trimmed, lower case, without leading non-letters and trailing
  // non-letters other than the apostrophe.
  static QString normalizeVideoWord(const QString& raw);
  // The entry under `word`, else the first whose key or detail word matches it ignoring case.
  static const WordDetail* findVideoWordDetail(const WordDetailMap& details, const QString& word);

  Q_INVOKABLE void selectTab(int index);
  Q_INVOKABLE void startEarTraining();
  Q_INVOKABLE void wordTapped(const QString& rawWord);
  Q_INVOKABLE void seekTo(qint64 positionMs);
  Q_INVOKABLE void selectEpisode(int index);
  // The strip's "N集全": every episode in a sheet; a choice closes it, then switches.
  Q_INVOKABLE void showEpisodesSheet();
  // The casting panel's "选集": the same sheet, with the selector and the switch recorded.
  Q_INVOKABLE void showEpisodeSelector();
  // The casting panel's "重试当前集": the current episode again, forced.
  Q_INVOKABLE void retryCastEpisode();
  Q_INVOKABLE void openRecommendation(int index);
  Q_INVOKABLE void toggleBookshelf();
  Q_INVOKABLE void toggleFullscreen();
  // The casting panel's "退出投屏": local playback takes over.
  Q_INVOKABLE void stopCasting();
  // The error page's back button: asks the router, which runs the leave sequence.
  Q_INVOKABLE void back();

  // The operations, as tasks (tests wait for them).
  QCoro::Task<void> runEarTraining();
  QCoro::Task<void> runWordLookup(QString rawWord);
  QCoro::Task<void> leave(bool didPop);
  // Esc: handled only in fullscreen, on a plain press, while the page is on top.
  bool handleKey(int key, bool autoRepeat);

  // The fullscreen state last asked of the window.
  bool windowsFullscreen() const { return isWindowsFullscreen_; }
  // Tests: the registry pages made by the route use for the window channel
  // (null: AppHost::channels()).
  // Whether `id` is a decimal integer: recommendations with another id are not offered.
  static bool isDecimalId(const QString& id);
  static void setWindowChannelsForTesting(MethodChannelRegistry* channels);

 Q_SIGNALS:
  void bodyChanged();
  void selectedTabChanged();
  void flagsChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const VideoPlayerReadyState* ready() const;
  void onStateChanged();
  void trackPageViewIfNeeded(const VideoPlayerReadyState& state);
  void setWindowsFullscreen(bool on);
  void restoreSystemUI() { setWindowsFullscreen(false); }
  bool isTopRoute() const;
  void openEpisodesSheet(bool recorded);
  // A media action of the video, with its album and episode.
  void trackVideoAction(const QString& action, nlohmann::ordered_json properties = nlohmann::ordered_json::object());
  // Still one of the router's pages (a replaced page lingers a moment after it went).
  bool isInStack() const;
  QCoro::Task<void> openMembershipPurchase();
  void replaceWithMembershipPurchase();
  void setFlag(bool& flag, bool value);

  QPointer<QQuickItem> page_;
  Collaborators deps_;
  VideoPlayerViewHandlers* handlers_ = nullptr;
  VideoPlayerState shown_;  // the state the body was built from
  VideoPlayerState last_;   // the state the listeners saw last
  int bodyRevision_ = 0;
  int selectedTab_ = 0;
  std::optional<QString> lastTrackedVideoId_;
  bool isLookingUpWord_ = false;
  bool isSwitchingToEarTraining_ = false;
  bool isLeaving_ = false;
  bool isRedirecting_ = false;
  bool redirectAwaitsTop_ = false;  // the membership page waits for this page to be on top
  bool isWindowsFullscreen_ = false;
};

}  // namespace lk
