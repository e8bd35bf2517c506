// The settings sheet's texts and stops.
#include "features/video_player/presentation/bloc/video_settings_format.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

TEST(VideoSettingsFormat, SpeedTextsStopsAndLabels) {
  struct Case {
    double speed;
    const char* text;
    int stop;
  } cases[] = {{0.5, "0.5", 0}, {0.75, "0.75", 1}, {1.0, "1.0", 2}, {1.25, "1.25", 3},
               {1.5, "1.5", 4}, {2.0, "2.0", 5},   {1.1, "1.1", 2}, {3.0, "3.0", 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(videoSettingsFormat::speedText(c.speed), QString::fromLatin1(c.text)) << c.speed;
    EXPECT_EQ(videoSettingsFormat::speedStopIndex(c.speed), c.stop) << c.speed;
  }
  EXPECT_EQ(videoSettingsFormat::speedAtSliderValue(2.6), 1.25);
  EXPECT_EQ(videoSettingsFormat::speedAtSliderValue(-1), 0.5);
  EXPECT_EQ(videoSettingsFormat::speedAtSliderValue(9), 2.0);

  const std::pair<const char*, const char*> labels[] = {{"default", "默认"},
                                                        {"bilingual_subtitle", "中英字幕"},
                                                        {"english_subtitle", "英语字幕"},
                                                        {"not_subtitle", "无字幕"},
                                                        {"dub_cn", "dub_cn"}};
  for (const auto& [type, label] : labels)
    EXPECT_EQ(videoSettingsFormat::subtitleLabel(QString::fromUtf8(type)), QString::fromUtf8(label));
  EXPECT_EQ(VideoSettingsFormat::playbackModeLabels(),
            (QStringList{QStringLiteral("顺序播放"), QStringLiteral("单集循环"), QStringLiteral("列表循环")}));
}

}  // namespace
}  // namespace lk
