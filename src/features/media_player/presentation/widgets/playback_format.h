#pragma once
// Texts and sizes of the audio player's bottom controls, for QML to bind to:
// the elapsed and total times, the sleep timer and speed labels, the slider
// value and the seek target of a drag, and the gap between the controls.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lk {

class PlaybackFormat : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // "<mm>:<ss>": whole minutes with at least two digits (not wrapped at an
  // hour), seconds 00..59; fractions of a second dropped (3725 s: "62:05").
  Q_INVOKABLE static QString formatDuration(qint64 milliseconds);
  // "<m>m" from one whole minute on, else "<s>s" (119 s: "1m", 45 s: "45s").
  Q_INVOKABLE static QString formatTimerDuration(qint64 milliseconds);
  // Shortest decimal form with at least one digit after the point: "0.75x", "1.0x".
  Q_INVOKABLE static QString formatSpeed(double speed);
  // The slider's value: position over length in 0..1; 0 for a length of 0.
  Q_INVOKABLE static double progress(qint64 positionMs, qint64 durationMs);
  // Where a drag released at `fraction` seeks to, rounded half away from zero.
  Q_INVOKABLE static qint64 seekTarget(double fraction, qint64 durationMs);
  // The one gap between the controls in `availableWidth`:
  // clamp((W - (P + 208)) / 4, 0, 16), P = 48 with a playlist control, else 24.
  Q_INVOKABLE static double controlsGap(double availableWidth, bool hasPlaylistControl);
};

}  // namespace lk
