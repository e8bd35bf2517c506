#include "features/video_player/presentation/bloc/video_settings_format.h"

#include "features/reading/presentation/utils/reading_view_format.h"

#include <algorithm>
#include <cmath>

namespace lk {

namespace videoSettingsFormat {

const std::vector<double>& speedSteps() {
  static const std::vector<double> steps{0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
  return steps;
}

// The reader's speed texts follow the same rule.
QString speedText(double speed) { return reading_view_format::speedLabel(speed); }

int speedStopIndex(double speed) {
  const auto& steps = speedSteps();
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i] == speed) return int(i);
  return 2;
}

double speedAtSliderValue(double value) {
  const auto& steps = speedSteps();
  const long stop = std::lround(value);
  return steps[std::size_t(std::clamp<long>(stop, 0, long(steps.size()) - 1))];
}

QString subtitleLabel(const QString& type) {
  if (type == QLatin1String("default")) return QStringLiteral("默认");
  if (type == QLatin1String("bilingual_subtitle")) return QStringLiteral("中英字幕");
  if (type == QLatin1String("english_subtitle")) return QStringLiteral("英语字幕");
  if (type == QLatin1String("not_subtitle")) return QStringLiteral("无字幕");
  return type;
}

QString playbackModeLabel(VideoPlaybackMode mode) {
  switch (mode) {
    case VideoPlaybackMode::sequential:
      return QStringLiteral("顺序播放");
    case VideoPlaybackMode::loopOne:
      return QStringLiteral("单集循环");
    case VideoPlaybackMode::loopAll:
      return QStringLiteral("列表循环");
  }
  return {};
}

}  // namespace videoSettingsFormat

QVariantList VideoSettingsFormat::speedSteps() {
  QVariantList out;
  for (double step : videoSettingsFormat::speedSteps()) out << step;
  return out;
}

QStringList VideoSettingsFormat::playbackModeLabels() {
  return {videoSettingsFormat::playbackModeLabel(VideoPlaybackMode::sequential),
          videoSettingsFormat::playbackModeLabel(VideoPlaybackMode::loopOne),
          videoSettingsFormat::playbackModeLabel(VideoPlaybackMode::loopAll)};
}

}  // namespace lk
