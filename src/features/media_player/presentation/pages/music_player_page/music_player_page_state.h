#pragma once
// The route side of the audio player page: it watches the app-wide
// MusicPlayerBloc (which outlives the page), keeps what the page shows in
// snapshots that move only when their filters say so (a position tick
// rebuilds nothing), and performs the page's reactions: one page view per
// track, one snack bar per toast id, the membership step (stop, then replace
// the page with "/membership-purchase", once), and leaving when playback was
// stopped. It also owns the dialogs, the playlist sheet and the adding of
// albums to the recent-listening queue, and logs every audio action.
// Parented to the page, so it dies with it; the controller and playback stay.
#include "features/media_player/presentation/bloc/music_player_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json_fwd.hpp>

#include <optional>

class QQuickItem;

namespace lk {

class ModalRouteItem;
class MusicPlayerBloc;
class PlaylistTrackModel;
class Router;

class MusicPlayerPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Built by the audio player route")
  Q_PROPERTY(lk::MusicPlayerBloc* bloc READ bloc CONSTANT)
  Q_MOC_INCLUDE("features/media_player/presentation/bloc/music_player_bloc.h")
  Q_MOC_INCLUDE("features/media_player/presentation/widgets/playlist_panel/playlist_track_model.h")
  // What the body shows: "playing", "error", "recentEmpty", "empty" or "skeleton".
  Q_PROPERTY(QString bodyKind READ bodyKind NOTIFY bodyChanged)
  // Moves each time the body is rebuilt.
  Q_PROPERTY(int bodyRevision READ bodyRevision NOTIFY bodyChanged)
  Q_PROPERTY(QString title READ title NOTIFY bodyChanged)
  Q_PROPERTY(QString coverUrl READ coverUrl NOTIFY bodyChanged)
  Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY bodyChanged)
  Q_PROPERTY(bool lyricsMode READ lyricsMode NOTIFY bodyChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY bodyChanged)
  Q_PROPERTY(bool recentEmptyLoading READ recentEmptyLoading NOTIFY bodyChanged)
  Q_PROPERTY(bool hasRecentEmptyError READ hasRecentEmptyError NOTIFY bodyChanged)
  Q_PROPERTY(QString recentEmptyError READ recentEmptyError NOTIFY bodyChanged)
  // The inputs of the playlist panel and sheet, by state.
  Q_PROPERTY(lk::PlaylistTrackModel* tracks READ tracks CONSTANT)
  Q_PROPERTY(int listCurrentIndex READ listCurrentIndex NOTIFY listChanged)
  Q_PROPERTY(bool listRecentListening READ listRecentListening NOTIFY listChanged)
  Q_PROPERTY(bool listPlaying READ listPlaying NOTIFY listChanged)
  Q_PROPERTY(bool listLoading READ listLoading NOTIFY listChanged)
  Q_PROPERTY(QString listError READ listError NOTIFY listChanged)
  // The header's shelf pill: only for a playing state with a known shelf
  // status, and never in restricted mode.
  Q_PROPERTY(bool showShelfButton READ showShelfButton NOTIFY headerChanged)
  Q_PROPERTY(bool inBookshelf READ inBookshelf NOTIFY headerChanged)
  Q_PROPERTY(bool playlistSheetOpen READ playlistSheetOpen NOTIFY playlistSheetOpenChanged)

 public:
  static constexpr int kToastDurationMs = 2000;
  static const QUrl kPageComponent;
  static const QUrl kTimerDialogComponent;
  static const QUrl kSpeedDialogComponent;
  static const QUrl kPlaylistSheetComponent;

  MusicPlayerPageState(QObject* page, Router* router, MusicPlayerBloc* bloc, bool openRecentListening);
  ~MusicPlayerPageState() override;

  // The filters, between the state the page saw last and the new one.
  static bool bodyRebuilds(const MusicPlayerState& previous, const MusicPlayerState& next);
  static bool listRebuilds(const MusicPlayerState& previous, const MusicPlayerState& next);
  static bool reactsTo(const MusicPlayerState& previous, const MusicPlayerState& next);
  static QString bodyKindFor(const MusicPlayerState& state, bool leaving);
  // The track a page view is logged for: album (or list) name, ":" and id.
  static QString pageViewKey(const MusicPlayerPlayingState& state);
  // Minutes typed into the sleep-timer dialog: a whole number above 0, else nothing.
  static std::optional<int> parseTimerMinutes(const QString& text);

  MusicPlayerBloc* bloc() const;
  QString bodyKind() const { return bodyKind_; }
  int bodyRevision() const { return bodyRevision_; }
  QString title() const { return title_; }
  QString coverUrl() const { return coverUrl_; }
  bool isPlaying() const { return isPlaying_; }
  bool lyricsMode() const { return lyricsMode_; }
  QString errorMessage() const { return errorMessage_; }
  bool recentEmptyLoading() const { return recentEmptyLoading_; }
  bool hasRecentEmptyError() const { return recentEmptyError_.has_value(); }
  QString recentEmptyError() const { return recentEmptyError_.value_or(QString()); }
  PlaylistTrackModel* tracks() const { return tracks_; }
  int listCurrentIndex() const { return listCurrentIndex_; }
  bool listRecentListening() const { return listRecentListening_; }
  bool listPlaying() const { return listPlaying_; }
  bool listLoading() const { return listLoading_; }
  QString listError() const { return listError_; }
  bool showShelfButton() const { return showShelfButton_; }
  bool inBookshelf() const { return inBookshelf_; }
  bool playlistSheetOpen() const { return playlistSheetOpen_; }

  // Navigation.
  Q_INVOKABLE void back();
  // "选择音频" of the empty view: the audio category in place of this page.
  Q_INVOKABLE void selectAudio();

  // Controls: each logs its audio action, then sends its event.
  Q_INVOKABLE void play();
  Q_INVOKABLE void pause();
  Q_INVOKABLE void previous();
  Q_INVOKABLE void next();
  Q_INVOKABLE void togglePlaybackMode();
  Q_INVOKABLE void seek(qint64 positionMs);
  Q_INVOKABLE void toggleViewMode();
  Q_INVOKABLE void toggleBookshelf();
  Q_INVOKABLE void panelTrackTapped(int index);
  Q_INVOKABLE void removeRecentTracks(const QStringList& trackKeys);
  Q_INVOKABLE void retryRecentLoading();

  // Dialogs and the sheet.
  Q_INVOKABLE void openTimerDialog();
  Q_INVOKABLE void openSpeedDialog();
  Q_INVOKABLE void openPlaylistSheet();
  // "确定" of the timer dialog; true when it sent the timer (the dialog closes).
  Q_INVOKABLE bool confirmSleepTimer(int option, const QString& minutesText);
  // A speed cell: always sends, also for the speed in force.
  Q_INVOKABLE void chooseSpeed(double speed);
  // A track tapped in the sheet; true when the sheet should close.
  Q_INVOKABLE bool sheetTrackTapped(int index);
  // The sheet's content reports its route once built, so the page can close it.
  Q_INVOKABLE void sheetAttached(QQuickItem* sheet);
  // "添加资源": the album picker, whose album joins the recent-listening queue.
  Q_INVOKABLE void addRecentResources();

  // The steps, for the page and its tests.
  QCoro::Task<> showPlaylistSheet();
  QCoro::Task<> addRecentResourcesTask();
  void dismissPlaylist();

 Q_SIGNALS:
  void bodyChanged();
  void listChanged();
  void headerChanged();
  void playlistSheetOpenChanged();

 private:
  void onBlocStateChanged();
  void onFirstFrame();
  void react(const MusicPlayerState& state);
  void handleMembershipRequired();
  void showToastIfNeeded(const MusicPlayerPlayingState& state);
  void trackAudioPageViewIfNeeded(const MusicPlayerPlayingState& state);
  void trackAudioAction(const QString& action, const nlohmann::ordered_json& properties);
  void trackAudioAction(const QString& action);
  bool isTopmost() const;
  void leaveBy(const QString& location);
  void setLeaving();
  void refreshBody();
  void refreshList();
  void refreshHeader();
  void setSheetOpen(bool open);
  // The playing state the controls are built from (none outside a playing state).
  std::optional<MusicPlayerPlayingState> controlsState() const;
  static bool isRecentContext(const MusicPlayerState& state);

  QPointer<QObject> page_;
  QPointer<Router> router_;
  QPointer<MusicPlayerBloc> bloc_;
  MusicPlayerState last_;

  std::optional<QString> lastTrackedTrackKey_;
  std::optional<int> lastToastId_;
  bool isLeaving_ = false;
  bool membershipHandled_ = false;
  bool isAddingRecentResources_ = false;
  bool playlistSheetOpen_ = false;
  int sheetGeneration_ = 0;
  QPointer<ModalRouteItem> playlistSheet_;

  QString bodyKind_;
  int bodyRevision_ = 0;
  QString title_;
  QString coverUrl_;
  bool isPlaying_ = false;
  bool lyricsMode_ = false;
  QString errorMessage_;
  bool recentEmptyLoading_ = false;
  std::optional<QString> recentEmptyError_;
  PlaylistTrackModel* tracks_;
  int listCurrentIndex_ = -1;
  bool listRecentListening_ = false;
  bool listPlaying_ = false;
  bool listLoading_ = false;
  QString listError_;
  bool showShelfButton_ = false;
  bool inBookshelf_ = false;
};

}  // namespace lk
