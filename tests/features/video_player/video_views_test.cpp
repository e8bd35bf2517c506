// The video views' rules on their own: the transcript parsers, the current
// line and the 3 s return after a user scroll (manual clock), the times and
// the seek bar, the grids, the skeleton's arrangement, the mini player's snap
// and clamp, the episode strip's offset, the page's word normalisation and
// word search, and what rebuilds the page.
#include "features/video_player/presentation/bloc/video_cast_guide.h"
#include "features/video_player/presentation/pages/video_player_page_state.h"
#include "features/video_player/presentation/widgets/video_lyrics.h"
#include "features/video_player/presentation/widgets/video_view_format.h"
#include "platform/storage/app_folders.h"
#include "platform/time/clock.h"
#include "tests/support/test_helpers.h"

#include <QDir>
#include <QFile>

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

struct LyricCase {
  const char* text;
  std::vector<VideoLyricLine> lines;
};

std::vector<VideoLyricLine> lyricOne(qint64 start, const char* text) { return {{start, QString::fromUtf8(text), std::nullopt}}; }

TEST(VideoLyricsParseTest, LrcLines) {
  const std::vector<LyricCase> cases = {
      {"[1:02.345]Hello", lyricOne(62345, "Hello")},
      {"[01:02.34]Hi", lyricOne(62340, "Hi")},
      {"[00:05]Hi", lyricOne(5000, "Hi")},
      {"[01:02:03]Hi", lyricOne(3723000, "Hi")},
      {"[01:02:03.45]Hi", lyricOne(3723450, "Hi")},
      {"[00:12.5]Hi", {}},                        // one fraction digit: no pattern, starts with "["
      {"[ti:Title]", {}},                         // a header tag
      {" [ti:Title]", lyricOne(0, "[ti:Title]")},      // not at the start: an untimed line
      {"[00:03.00]   ", {}},                      // a tag without text
      {"[00:01.00][00:05.00]Hi", lyricOne(1000, "[00:05.00]Hi")},
      {"  plain words \r", lyricOne(0, "plain words")},
      {"", {}},
  };
  for (const LyricCase& c : cases)
    EXPECT_EQ(video_lyrics::parse(QString::fromUtf8(c.text)), c.lines) << c.text;
}

TEST(VideoLyricsParseTest, LrcSortsUntimedLinesFirst) {
  const auto lines = video_lyrics::parse(QStringLiteral("[00:04.00]Four\nintro\n[00:02.00]Two"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, QStringLiteral("intro"));
  EXPECT_EQ(lines[0].startMs, 0);
  EXPECT_EQ(lines[1].text, QStringLiteral("Two"));
  EXPECT_EQ(lines[2].text, QStringLiteral("Four"));
}

TEST(VideoLyricsParseTest, SrtCues) {
  const QString text = QStringLiteral(
      "1\r\n00:00:01,500 --> 00:00:03,000\r\nHello there\r\n你好\r\ndropped third\r\n\r\n"
      "2\n00:00:04,000 --> 00:00:05,000\n1999\n\n"            // only a number: no line
      "3\n00:00:06.000 --> 00:00:07.000\nwrong stamp\n\n"     // "." before the milliseconds: skipped
      "4\n00:00:08,000-->00:00:09,000\nBefore 42\n42\nAfter\n\n"  // a number ends the cue's text
      "5\n00:00:00,250 --> 00:00:01,000\nFirst\n");
  const std::vector<VideoLyricLine> expected = {
      {250, QStringLiteral("First"), std::nullopt},
      {1500, QStringLiteral("Hello there"), QStringLiteral("你好")},
      {8000, QStringLiteral("Before 42"), std::nullopt},
  };
  EXPECT_EQ(video_lyrics::parse(text), expected);
}

TEST(VideoLyricsParseTest, CurrentLine) {
  const auto lines = video_lyrics::parse(QStringLiteral("[00:01.00]a\n[00:03.00]b\n[00:05.00]c"));
  const std::vector<std::pair<qint64, int>> cases = {{0, 0}, {999, 0}, {1000, 0}, {2999, 0},
                                                     {3000, 1}, {4999, 1}, {5000, 2}, {99999, 2}};
  for (const auto& [position, index] : cases) EXPECT_EQ(video_lyrics::currentLineIndex(lines, position), index) << position;
  EXPECT_EQ(video_lyrics::currentLineIndex({}, 5000), 0);
  EXPECT_EQ(video_lyrics::words(QStringLiteral("  \"Hello,  world!\" ")),
            QStringList({QStringLiteral("\"Hello,"), QStringLiteral("world!\"")}));
}

class VideoLyricsFollowerTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::setShared(&clock); }
  void TearDown() override {
    follower.reset();
    Clock::setShared(nullptr);
  }
  ManualClock clock;
  std::unique_ptr<VideoLyricsFollower> follower = std::make_unique<VideoLyricsFollower>();
};

TEST_F(VideoLyricsFollowerTest, FollowsPlaybackAndReturnsThreeSecondsAfterAUserScroll) {
  QSignalSpy scrolls(follower.get(), &VideoLyricsFollower::scrollRequested);
  follower->setPositionMs(0);
  follower->setLyrics(QStringLiteral("[00:01.00]a\n[00:03.00]b\n[00:05.00]c\n[00:07.00]d"));
  ASSERT_EQ(scrolls.size(), 1);
  EXPECT_EQ(scrolls.takeFirst(), QVariantList({0, 0.0, false}));
  follower->setPositionMs(3200);
  ASSERT_EQ(scrolls.size(), 1);
  EXPECT_EQ(scrolls.takeFirst(), QVariantList({1, 0.5, false})) << "centred from the second line on";
  follower->setPositionMs(3400);
  EXPECT_EQ(scrolls.size(), 0) << "the same line moves nothing";

  follower->userScrollStarted();
  follower->setPositionMs(5200);
  EXPECT_EQ(scrolls.size(), 0) << "playback does not move a list the user scrolled";
  follower->scrollEnded();
  clock.advance(2000);
  follower->userScrollStarted();  // a new drag within the 3 s cancels the return
  clock.advance(2000);
  EXPECT_EQ(scrolls.size(), 0);
  follower->scrollEnded();
  clock.advance(2999);
  EXPECT_EQ(scrolls.size(), 0);
  follower->setPositionMs(7100);
  clock.advance(1);
  ASSERT_EQ(scrolls.size(), 1);
  EXPECT_EQ(scrolls.takeFirst(), QVariantList({3, 0.5, true}));
  EXPECT_FALSE(follower->userScrolled());

  // A new transcript starts over, with no pending return.
  follower->userScrollStarted();
  follower->scrollEnded();
  follower->setLyrics(QStringLiteral("[00:00.00]x\n[00:09.00]y"));
  EXPECT_FALSE(follower->userScrolled());
  scrolls.clear();
  clock.advance(5000);
  EXPECT_EQ(scrolls.size(), 0);
  EXPECT_EQ(follower->currentIndex(), 0);
}

TEST(VideoViewFormatTest, DurationsAndSeekBar) {
  const std::vector<std::pair<qint64, const char*>> times = {
      {0, "00:00"}, {999, "00:00"}, {75000, "01:15"}, {3599000, "59:59"}, {3725000, "01:02:05"}, {36000000, "10:00:00"}};
  for (const auto& [ms, text] : times) EXPECT_EQ(video_view_format::formatDuration(ms), QString::fromLatin1(text)) << ms;
  EXPECT_EQ(video_view_format::seekBarMax(0), 1.0);
  EXPECT_EQ(video_view_format::seekBarValue(500, 0), 1.0) << "beyond the duration: at the end";
  EXPECT_EQ(video_view_format::seekBarMax(20000), 20000.0);
  EXPECT_EQ(video_view_format::seekBarValue(25000, 20000), 20000.0);
  EXPECT_EQ(video_view_format::seekBarValue(-5, 20000), 0.0);
}

TEST(VideoViewFormatTest, GridsAndArrangements) {
  const std::vector<std::pair<double, int>> columns = {{0, 2}, {599, 2}, {600, 3}, {767, 3}, {768, 4},
                                                       {1099, 4}, {1100, 5}, {1399, 5}, {1400, 6}};
  for (const auto& [width, count] : columns) EXPECT_EQ(video_view_format::gridColumns(width), count) << width;
  EXPECT_EQ(video_view_format::gridColumns(700 - 32), 3) << "a right half 700 wide";
  EXPECT_EQ(video_view_format::episodeGridColumns(599), 2);
  EXPECT_EQ(video_view_format::episodeGridColumns(600), 3);
  EXPECT_EQ(video_view_format::skeletonArrangement(700, 400), QStringLiteral("landscape"));
  EXPECT_EQ(video_view_format::skeletonArrangement(700, 900), QStringLiteral("narrow"));
  EXPECT_EQ(video_view_format::skeletonArrangement(700, 700), QStringLiteral("narrow")) << "square counts as portrait";
  EXPECT_EQ(video_view_format::skeletonArrangement(768, 300), QStringLiteral("wide"));
  EXPECT_EQ(video_view_format::skeletonArrangement(767, 300), QStringLiteral("landscape"));
  // One episode never scrolls; a later one is centred in the window, within the list.
  EXPECT_EQ(video_view_format::episodeStripOffset(0, 375, 0), 0.0);
  EXPECT_EQ(video_view_format::episodeStripOffset(5, 375, 2000), 5 * 172 - (375 - 160) / 2.0);
  EXPECT_EQ(video_view_format::episodeStripOffset(11, 375, 1500), 1500.0);
}

TEST(VideoViewFormatTest, MiniPlayerSnapAndClamp) {
  const double w = 1280, h = 720;
  const double home = h - 90 - 92 - 16 - 6;  // 516
  EXPECT_EQ(video_view_format::miniPlayerDefaultPosition(h, 0), QPointF(0, home));
  struct SnapCase {
    QPointF dropped;
    QPointF expected;
    const char* why;
  };
  const std::vector<SnapCase> cases = {
      {{100, 300}, {0, 300}, "left half: the left edge"},
      {{w / 2 - 80, 300}, {w - 166, 300}, "centre exactly at the middle: the right edge"},
      {{w / 2 - 80.5, 300}, {0, 300}, "centre just left of the middle"},
      {{900, -50}, {w - 166, 16}, "above the top: 16 below it"},
      {{-40, 900}, {0, home}, "below the default height: back to it"},
      {{3000, 200}, {w - 166, 200}, "off the right edge"},
  };
  for (const SnapCase& c : cases)
    EXPECT_EQ(video_view_format::miniPlayerSnap(c.dropped, w, h, 0, 0), c.expected) << c.why;
  // A window lower than its insets plus 220: the lower bound wins.
  EXPECT_EQ(video_view_format::miniPlayerSnap({0, 100}, 375, 200, 0, 0), QPointF(0, 16));
  EXPECT_EQ(video_view_format::miniPlayerSnap({0, 100}, 375, 812, 44, 34), QPointF(0, 100));
}

class VideoCoverTest : public test::DataDirTest {};

TEST_F(VideoCoverTest, LocalCoversOnlyFromTheAppsFolders) {
  const QString cache = AppFolders::cacheDir();
  ASSERT_TRUE(QDir().mkpath(cache + QStringLiteral("/covers")));
  const QString inside = cache + QStringLiteral("/covers/a.png");
  QFile file(inside);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const std::vector<std::pair<QString, QString>> cases = {
      {QStringLiteral("https://cdn.example.invalid/a.png"), QStringLiteral("https://cdn.example.invalid/a.png")},
      {inside, QUrl::fromLocalFile(QFileInfo(inside).canonicalFilePath()).toString()},
      {QUrl::fromLocalFile(inside).toString(), QUrl::fromLocalFile(QFileInfo(inside).canonicalFilePath()).toString()},
      {cache + QStringLiteral("/covers/missing.png"), QString()},
      {QStringLiteral("/etc/passwd"), QString()},
      {cache + QStringLiteral("/../../../etc/passwd"), QString()},
      {QString(), QString()},
  };
  for (const auto& [url, expected] : cases) EXPECT_EQ(video_view_format::coverSource(url), expected) << url.toStdString();
}

TEST(VideoPlayerPageRulesTest, OnlyDecimalRecommendationIdsAreOffered) {
  const std::vector<std::pair<const char*, bool>> cases = {{"502", true},  {"-3", true},    {"0", true},
                                                           {"5a", false},  {"", false},     {" 502", false},
                                                           {"5.0", false}, {"0x1F", false}, {"99999999999999999999", false}};
  for (const auto& [id, offered] : cases)
    EXPECT_EQ(VideoPlayerPageState::isDecimalId(QString::fromLatin1(id)), offered) << id;
}

TEST(VideoPlayerPageRulesTest, WordNormalisation) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"\"Hello,\"", "hello"}, {"  Rabbit!  ", "rabbit"}, {"don't", "don't"}, {"rabbits'", "rabbits'"},
      {"'Tis", "tis"},         {"...", ""},               {"123", ""},        {"B-2", "b"},
      {"Bye-bye!", "bye-bye"}, {"“Hi”", "hi"},
  };
  for (const auto& [raw, word] : cases)
    EXPECT_EQ(VideoPlayerPageState::normalizeVideoWord(QString::fromUtf8(raw)), QString::fromUtf8(word)) << raw;
}

TEST(VideoPlayerPageRulesTest, FindsAWordIgnoringCase) {
  WordDetail upper;
  upper.word = QStringLiteral("Rabbit");
  WordDetail other;
  other.word = QStringLiteral("carrot");
  WordDetailMap details;
  details.push_back({QStringLiteral("x"), other});
  details.push_back({QStringLiteral("RABBIT"), upper});
  const WordDetail* found = VideoPlayerPageState::findVideoWordDetail(details, QStringLiteral("rabbit"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->word, QStringLiteral("Rabbit"));
  EXPECT_EQ(VideoPlayerPageState::findVideoWordDetail(details, QStringLiteral("carrot"))->word, QStringLiteral("carrot"));
  EXPECT_EQ(VideoPlayerPageState::findVideoWordDetail(details, QStringLiteral("fox")), nullptr);
}

TEST(VideoPlayerPageRulesTest, WhatRebuildsThePage) {
  VideoPlayerReadyState ready;
  ready.videoDetail.id = QStringLiteral("7");
  VideoPlayerReadyState playing = ready;
  playing.isPlaying = true;
  playing.showControls = false;
  EXPECT_FALSE(VideoPlayerPageState::bodyRebuilds(ready, playing)) << "playing and the overlay follow on their own";
  VideoPlayerReadyState full = ready;
  full.isFullscreen = true;
  EXPECT_TRUE(VideoPlayerPageState::bodyRebuilds(ready, full));
  VideoPlayerReadyState lyrics = ready;
  lyrics.lyricsCache.insert(QStringLiteral("1"), QStringLiteral("[00:01.00]a"));
  EXPECT_TRUE(VideoPlayerPageState::bodyRebuilds(ready, lyrics));
  EXPECT_TRUE(VideoPlayerPageState::bodyRebuilds(VideoPlayerLoadingState{}, ready));
  EXPECT_FALSE(VideoPlayerPageState::bodyRebuilds(VideoPlayerLoadingState{}, VideoPlayerLoadingState{}));
  EXPECT_TRUE(VideoPlayerPageState::bodyRebuilds(VideoPlayerErrorState{QStringLiteral("a")},
                                                 VideoPlayerErrorState{QStringLiteral("b")}));
}

TEST(VideoCastGuideTest, OverlayLayout) {
  // A button at the top right of a desktop window: the card below, clamped to the right margin.
  const VideoCastGuideLayout top = VideoCastGuideLayout::compute(QRectF(1100, 10, 100, 40), 1280, 720);
  EXPECT_EQ(top.hole, QRectF(1094, 4, 112, 52));
  EXPECT_EQ(top.cardWidth, 344);
  EXPECT_EQ(top.cardLeft, 1280 - 16 - 344);
  EXPECT_TRUE(top.below);
  EXPECT_EQ(top.cardTop, 56 + 16);
  EXPECT_EQ(top.cardMaxHeight, 720 - 56 - 32);
  EXPECT_NEAR(top.arrowAlignment, (1150.0 - 920) / 344 * 2 - 1, 1e-9);
  // Near the bottom: above the hole; a narrow window makes the card narrower, 16 from both sides.
  const VideoCastGuideLayout low = VideoCastGuideLayout::compute(QRectF(0, 720, 10, 40), 300, 760);
  EXPECT_FALSE(low.below);
  EXPECT_EQ(low.cardWidth, 300 - 32);
  EXPECT_EQ(low.cardLeft, 16);
  EXPECT_EQ(low.hole, QRectF(2, 714, 14, 44)) << "cut to the overlay less 2";
  EXPECT_EQ(low.cardTop + low.cardMaxHeight, 714 - 16);
  EXPECT_EQ(low.arrowAlignment, -1) << "clamped";
  EXPECT_FALSE(VideoCastGuideLayout::usableTarget(QRectF(0, 0, 0, 10), 300, 300));
  EXPECT_FALSE(VideoCastGuideLayout::usableTarget(QRectF(400, 10, 20, 20), 300, 300)) << "off the overlay";
  EXPECT_FALSE(VideoCastGuideLayout::usableTarget(QRectF(qInf(), 0, 10, 10), 300, 300));
  EXPECT_TRUE(VideoCastGuideLayout::usableTarget(QRectF(290, 10, 20, 20), 300, 300));
}

TEST(VideoCastGuideTest, DueUntilTheUserSawIt) {
  VideoCastGuideBloc guide;
  EXPECT_TRUE(guide.pending());
  guide.show();
  guide.cancel();
  EXPECT_TRUE(QTest::qWaitFor([&] { return guide.pending(); })) << "withdrawn without an answer: due again";
  guide.show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !guide.pending(); }));
  guide.dismiss();
  guide.show();
  guide.cancel();
  QTest::qWait(20);
  EXPECT_EQ(guide.state().status, VideoCastGuideStatus::done);
}

}  // namespace
}  // namespace lk
