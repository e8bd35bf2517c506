// The audio player's formatters and layout maths: times, timer and speed
// labels, the slider value and seek target, the controls' gap, and where the
// mini player sits and snaps.
#include "features/media_player/presentation/widgets/mini_player/mini_player_layout.h"
#include "features/media_player/presentation/widgets/playback_format.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

TEST(PlaybackFormatTest, FormatsTimesTimerAndSpeed) {
  const std::vector<std::pair<qint64, QString>> durations = {
      {0, "00:00"}, {999, "00:00"}, {65000, "01:05"}, {3725000, "62:05"}, {-5000, "00:00"}};
  for (const auto& [ms, text] : durations) EXPECT_EQ(PlaybackFormat::formatDuration(ms), text) << ms;

  const std::vector<std::pair<qint64, QString>> timers = {
      {600000, "10m"}, {119000, "1m"}, {60000, "1m"}, {59000, "59s"}, {45900, "45s"}, {0, "0s"}};
  for (const auto& [ms, text] : timers) EXPECT_EQ(PlaybackFormat::formatTimerDuration(ms), text) << ms;

  const std::vector<std::pair<double, QString>> speeds = {
      {0.5, "0.5x"}, {0.75, "0.75x"}, {1.0, "1.0x"}, {1.25, "1.25x"}, {1.5, "1.5x"}, {2.0, "2.0x"}};
  for (const auto& [speed, text] : speeds) EXPECT_EQ(PlaybackFormat::formatSpeed(speed), text) << speed;
}

TEST(PlaybackFormatTest, SliderValueSeekTargetAndControlsGap) {
  EXPECT_EQ(PlaybackFormat::progress(30000, 60000), 0.5);
  EXPECT_EQ(PlaybackFormat::progress(90000, 60000), 1.0) << "beyond the length: the thumb stays at the end";
  EXPECT_EQ(PlaybackFormat::progress(5000, 0), 0.0) << "a track of length 0";
  EXPECT_EQ(PlaybackFormat::seekTarget(0.5, 0), 0);
  EXPECT_EQ(PlaybackFormat::seekTarget(0.25, 10), 3) << "halves away from zero";
  EXPECT_EQ(PlaybackFormat::seekTarget(1.0, 187654), 187654);

  struct GapCase {
    double width;
    bool playlist;
    double gap;
  };
  for (const GapCase& c : {GapCase{360, true, 16}, GapCase{300, true, 11}, GapCase{255, true, 0},
                           GapCase{300, false, 16}, GapCase{250, false, 4.5}, GapCase{100, false, 0}})
    EXPECT_DOUBLE_EQ(PlaybackFormat::controlsGap(c.width, c.playlist), c.gap) << c.width << " " << c.playlist;
}

TEST(MiniPlayerLayoutTest, HomeAndSnapPositions) {
  EXPECT_EQ(MiniPlayerLayout::homePosition(720, 0), QPointF(0, 558));
  EXPECT_EQ(MiniPlayerLayout::homePosition(812, 34), QPointF(0, 616));

  struct SnapCase {
    double x, y;
    QPointF expected;
  };
  // 1280 × 720, no insets: the body's centre (x + 44) decides the side.
  for (const SnapCase& c : {SnapCase{595, 300, {0, 300}}, SnapCase{596, 300, {1186, 300}},
                            SnapCase{-50, -200, {0, 16}}, SnapCase{2000, 900, {1186, 558}}})
    EXPECT_EQ(MiniPlayerLayout::snapped(c.x, c.y, 1280, 720, 0, 0), c.expected) << c.x << "," << c.y;
  EXPECT_EQ(MiniPlayerLayout::snapped(10, 0, 1280, 720, 20, 0), QPointF(0, 36)) << "below the top inset";
  EXPECT_EQ(MiniPlayerLayout::snapped(10, 0, 375, 150, 20, 0), QPointF(0, -12))
      << "a window too short for both bounds keeps the home height";
}

}  // namespace
}  // namespace lk
