#pragma once
// Texts and stops of the video settings sheet: the six speed steps, the speed
// text, the slider stop of a speed and the labels of subtitle types and play
// modes.
#include "features/video_player/domain/entities/video_playback_mode.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace lk {

namespace videoSettingsFormat {

const std::vector<double>& speedSteps();  // 0.5, 0.75, 1.0, 1.25, 1.5, 2.0
// "1.0" and "2.0" for whole speeds; otherwise two decimals without a final zero.
QString speedText(double speed);
// The stop of `speed` among the steps; the 1.0 stop when it is none of them.
int speedStopIndex(double speed);
// The step nearest a slider value (0..5).
double speedAtSliderValue(double value);
// "默认", "中英字幕", "英语字幕", "无字幕"; any other type is shown as it is.
QString subtitleLabel(const QString& type);
QString playbackModeLabel(VideoPlaybackMode mode);

}  // namespace videoSettingsFormat

class VideoSettingsFormat : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit VideoSettingsFormat(QObject* parent = nullptr) : QObject(parent) {}
  Q_INVOKABLE static QVariantList speedSteps();
  Q_INVOKABLE static QString speedText(double speed) { return videoSettingsFormat::speedText(speed); }
  Q_INVOKABLE static int speedStopIndex(double speed) { return videoSettingsFormat::speedStopIndex(speed); }
  Q_INVOKABLE static QString subtitleLabel(const QString& type) { return videoSettingsFormat::subtitleLabel(type); }
  // The three modes in order, as their labels.
  Q_INVOKABLE static QStringList playbackModeLabels();
};

}  // namespace lk
