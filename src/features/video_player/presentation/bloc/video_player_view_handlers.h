#pragma once
// What the video view does with its controls, as a small object QML binds
// to: the settings button (records "settings", opens the settings sheet),
// the sheet's subtitle, mode and speed choices, the back button and a tap on
// the picture, and the selectors the overlay follows (a state that is not a
// ready state counts as false everywhere). The settings sheet is an adaptive
// modal (a bottom sheet on phones, a dialog at most 500 wide elsewhere); the
// hide timer pauses while it is open and resumes however it closes.
#include "features/video_player/presentation/bloc/video_player_bloc.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace lk {

class Router;

class VideoPlayerViewHandlers : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the video view's owner")
  Q_PROPERTY(bool showControls READ showControls NOTIFY stateChanged)
  Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY stateChanged)
  Q_PROPERTY(bool isFullscreen READ isFullscreen NOTIFY stateChanged)
  Q_PROPERTY(bool isCasting READ isCasting NOTIFY stateChanged)
  Q_PROPERTY(bool playerInitialized READ playerInitialized NOTIFY stateChanged)
  // The settings sheet's inputs; change only when the subtitle, mode or speed does.
  Q_PROPERTY(bool settingsReady READ settingsReady NOTIFY settingsChanged)
  Q_PROPERTY(QStringList availableSubtitles READ availableSubtitles NOTIFY settingsChanged)
  Q_PROPERTY(QString currentSubtitle READ currentSubtitle NOTIFY settingsChanged)
  Q_PROPERTY(int playbackModeIndex READ playbackModeIndex NOTIFY settingsChanged)
  Q_PROPERTY(double playbackSpeed READ playbackSpeed NOTIFY settingsChanged)

 public:
  // `router` shows the sheet and is popped by back; both must outlive this object.
  VideoPlayerViewHandlers(VideoPlayerBloc* bloc, Router* router, QObject* parent = nullptr);

  bool showControls() const;
  bool isPlaying() const;
  bool isFullscreen() const;
  bool isCasting() const;
  bool playerInitialized() const;
  bool settingsReady() const { return settings_.ready; }
  QStringList availableSubtitles() const { return settings_.subtitles; }
  QString currentSubtitle() const { return settings_.current; }
  int playbackModeIndex() const { return settings_.mode; }
  double playbackSpeed() const { return settings_.speed; }

  // The top bar's settings button.
  Q_INVOKABLE void toggleSettings();
  // A subtitle chip of the sheet; `sheetItem` is any item inside the sheet,
  // which closes before the controller hears of the choice.
  Q_INVOKABLE void chooseSubtitle(const QString& type, QQuickItem* sheetItem);
  Q_INVOKABLE void choosePlaybackMode(int index);
  // The speed slider's value, rounded to its stop.
  Q_INVOKABLE void chooseSpeedAt(double sliderValue);
  Q_INVOKABLE void back();
  Q_INVOKABLE void tapPicture();
  // The centre button: "pause"/"play" recorded, then the event.
  Q_INVOKABLE void togglePlay();

  // Opens the sheet; completes when it has closed and the timer resumed.
  QCoro::Task<void> showSettingsSheet();

 Q_SIGNALS:
  void stateChanged();
  void settingsChanged();

 private:
  struct Settings {
    bool ready = false;
    QStringList subtitles;
    QString current;
    int mode = 0;
    double speed = 1.0;
    bool operator==(const Settings&) const = default;
  };
  const VideoPlayerReadyState* ready() const;
  void refreshSettings();
  void track(const QString& action, nlohmann::ordered_json properties = nlohmann::ordered_json::object());

  QPointer<VideoPlayerBloc> bloc_;
  Router* router_;
  Settings settings_;
};

}  // namespace lk
