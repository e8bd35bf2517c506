#include "features/media_player/presentation/widgets/playback_format.h"

#include <algorithm>
#include <cmath>

namespace lk {

QString PlaybackFormat::formatDuration(qint64 milliseconds) {
  const qint64 seconds = std::max<qint64>(milliseconds, 0) / 1000;
  return QStringLiteral("%1:%2")
      .arg(seconds / 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString PlaybackFormat::formatTimerDuration(qint64 milliseconds) {
  const qint64 seconds = std::max<qint64>(milliseconds, 0) / 1000;
  if (seconds >= 60) return QString::number(seconds / 60) + QLatin1Char('m');
  return QString::number(seconds) + QLatin1Char('s');
}

QString PlaybackFormat::formatSpeed(double speed) {
  QString text = QString::number(speed, 'g', 15);
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
  return text + QLatin1Char('x');
}

double PlaybackFormat::progress(qint64 positionMs, qint64 durationMs) {
  if (durationMs <= 0) return 0.0;
  return std::clamp(static_cast<double>(positionMs) / static_cast<double>(durationMs), 0.0, 1.0);
}

qint64 PlaybackFormat::seekTarget(double fraction, qint64 durationMs) {
  return static_cast<qint64>(std::llround(fraction * static_cast<double>(durationMs)));
}

double PlaybackFormat::controlsGap(double availableWidth, bool hasPlaylistControl) {
  const double last = hasPlaylistControl ? 48.0 : 24.0;
  return std::clamp((availableWidth - (last + 208.0)) / 4.0, 0.0, 16.0);
}

}  // namespace lk
