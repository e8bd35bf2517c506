// Page narration through real libmpv (null audio output) on the sample
// service's narration clips: where a chapter plays (seek into the page's file
// or the chapter's own clip with a shifted timeline), how close to its end a
// chapter stops, the narration gate, clips, stops racing starts.
#include "features/reading/presentation/blocs/page_bloc.h"

#include "platform/media/audio_player.h"
#include "platform/time/clock.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace lk {
namespace {

// The sample's page 1 of book 1001 in tones: "This is Sam." 0 to 1.06 s, then
// "Sam has a red kite." 1.31 to 2.755 s; page_1.wav holds both (2.755 s),
// page_1_1.wav the first alone (1.06 s).
constexpr qint64 kFirstEndMs = 1060;
// Positions arrive on the event loop, which a loaded machine can hold up for a
// few hundred ms; the bounds below still tell a chapter's end from the file's.
constexpr qint64 kLateReportMs = 500;

class PageBlocTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fake.start()); }
  void TearDown() override {
    if (bloc) test::await(bloc->close());
    bloc.reset();
  }

  QString file(const QString& name) const { return fake.url(QStringLiteral("/sample/books/1001/") + name); }

  PageInfo pageWith(std::vector<ChapterDetail> chapters, std::optional<QString> audio = std::nullopt) const {
    PageInfo page;
    page.id = 100101;
    page.audioUrl = audio ? audio : file(QStringLiteral("page_1.wav"));
    page.chapterDetails = std::move(chapters);
    return page;
  }
  static ChapterDetail chapter(double start, double end, std::optional<QString> audio = std::nullopt) {
    ChapterDetail c;
    c.startTime = start;
    c.endTime = end;
    c.audioUrl = std::move(audio);
    return c;
  }

  void make(PageInfo page, bool autoPlay = false) {
    bloc = std::make_unique<PageBloc>(std::move(page), autoPlay, 1.0, std::nullopt, [this] { return gateOpen; });
    QObject::connect(bloc.get(), &PageBloc::stateChanged, bloc.get(), [this] { states.push_back(bloc->state()); });
    QObject::connect(bloc.get(), &PageBloc::timelinePositionChanged, bloc.get(), [this](qint64 ms) {
      const int chapterIndex = std::holds_alternative<PagePlayingState>(bloc->state())
                                   ? std::get<PagePlayingState>(bloc->state()).chapterIndex
                                   : -2;
      positions.push_back({chapterIndex, ms});
    });
  }
  template <typename S>
  bool reaches(int ms = 10000) {
    return QTest::qWaitFor([this] { return std::holds_alternative<S>(bloc->state()); }, ms);
  }
  std::pair<qint64, qint64> span(int chapterIndex) const {
    qint64 low = std::numeric_limits<qint64>::max();
    qint64 high = std::numeric_limits<qint64>::min();
    for (const auto& [index, ms] : positions)
      if (index == chapterIndex) low = std::min(low, ms), high = std::max(high, ms);
    return {low, high};
  }

  test::FakeService fake;
  std::unique_ptr<PageBloc> bloc;
  std::vector<PageState> states;
  std::vector<std::pair<int, qint64>> positions;  // (playing chapter, timeline ms)
  bool gateOpen = true;
};

TEST_F(PageBlocTest, ChaptersSeekIntoThePageFileOrPlayTheirOwnClipWithAnOffset) {
  // Chapter 0 lies inside the page's file: seek to 0 and stop at 1.06 s.
  // Chapter 1 claims 5 to 6.06 s of a 1.06 s clip: played from 0, shifted by 5 s.
  make(pageWith({chapter(0, 1.06), chapter(5.0, 6.06, file(QStringLiteral("page_1_1.wav")))}));
  bloc->add(PageStartPlaybackEvent{1.0});
  ASSERT_TRUE(reaches<PagePlaybackCompletedState>(15000));

  std::vector<int> playing;
  for (const PageState& s : states)
    if (const auto* p = std::get_if<PagePlayingState>(&s)) playing.push_back(p->chapterIndex);
  EXPECT_EQ(playing, (std::vector<int>{0, 1}));

  const auto [firstLow, firstHigh] = span(0);
  EXPECT_LE(firstLow, kLateReportMs);
  EXPECT_GE(firstHigh, kFirstEndMs);
  EXPECT_LE(firstHigh, kFirstEndMs + kLateReportMs);  // stopped near the chapter's end, not the file's (2.755 s)

  const auto [secondLow, secondHigh] = span(1);
  EXPECT_GE(secondLow, 5000);
  EXPECT_LE(secondLow, 5000 + kLateReportMs);
  EXPECT_GE(secondHigh, 5000 + kFirstEndMs - 100);
  EXPECT_LE(secondHigh, 5000 + kFirstEndMs + 50);
  EXPECT_FALSE(bloc->isAudioPlaying());
}

TEST_F(PageBlocTest, TheGateHoldsAPreparedChapterUntilResume) {
  gateOpen = false;
  make(pageWith({chapter(0, 1.06)}));
  bloc->add(PageStartPlaybackEvent{1.0});
  ASSERT_TRUE(reaches<PagePausedState>());
  QTest::qWait(300);
  EXPECT_FALSE(bloc->isAudioPlaying());
  EXPECT_TRUE(positions.empty() || span(-2).second <= 50);  // still at the prepared start

  gateOpen = true;
  bloc->add(PageResumePlaybackEvent{});
  ASSERT_TRUE(reaches<PagePlayingState>());
  ASSERT_TRUE(QTest::qWaitFor([this] { return bloc->isAudioPlaying(); }, 5000));
  bloc->add(PagePausePlaybackEvent{});
  ASSERT_TRUE(reaches<PagePausedState>());
  EXPECT_FALSE(bloc->isAudioPlaying());
  bloc->add(PageResumePlaybackEvent{});
  ASSERT_TRUE(reaches<PagePlaybackCompletedState>());
  bloc->add(PageStopPlaybackEvent{});
  ASSERT_TRUE(reaches<PageStoppedState>());
  EXPECT_EQ(bloc->currentChapterIndex(), 0);
}

TEST_F(PageBlocTest, AClipEndsStoppedAndBadInputsAreErrors) {
  make(pageWith({chapter(0, 1.06)}));
  bloc->add(PageStartSegmentPlaybackEvent{1.0, 1.31, 1.8});
  ASSERT_TRUE(reaches<PagePlayingState>());
  EXPECT_EQ(std::get<PagePlayingState>(bloc->state()).chapterIndex, -1);
  ASSERT_TRUE(reaches<PageStoppedState>());
  const auto [low, high] = span(-1);
  EXPECT_GE(low, 1310 - 20);
  EXPECT_GE(high, 1800);
  EXPECT_LE(high, 1800 + kLateReportMs);
  for (const PageState& s : states) EXPECT_FALSE(std::holds_alternative<PagePlaybackCompletedState>(s));

  bloc->add(PageStartSegmentPlaybackEvent{1.0, 3.0, 3.0});
  ASSERT_TRUE(reaches<PagePlaybackErrorState>());
  EXPECT_EQ(std::get<PagePlaybackErrorState>(bloc->state()).message, QStringLiteral("点读片段时间无效"));

  test::await(bloc->close());
  make(pageWith({chapter(0, 1.0, QStringLiteral("  "))}, QStringLiteral(" ")));
  bloc->add(PageStartPlaybackEvent{1.0});
  ASSERT_TRUE(reaches<PagePlaybackErrorState>());
  EXPECT_EQ(std::get<PagePlaybackErrorState>(bloc->state()).message, QStringLiteral("当前页暂无可播放音频"));
}

TEST_F(PageBlocTest, AStopDuringTheLoadWinsAndTheAutomaticStartWaitsItsTime) {
  ManualClock clock;
  Clock::setShared(&clock);
  const std::shared_ptr<void> restore(nullptr, [](void*) { Clock::setShared(nullptr); });
  make(pageWith({chapter(0, 1.06), chapter(1.31, 2.755)}), true);
  QTest::qWait(100);
  EXPECT_TRUE(std::holds_alternative<PageInitialState>(bloc->state()));
  clock.advance(PageBloc::kAutoStartDelayMs);
  bloc->add(PageStopPlaybackEvent{});  // while the automatic start loads
  ASSERT_TRUE(reaches<PageStoppedState>());
  QTest::qWait(500);
  EXPECT_TRUE(std::holds_alternative<PageStoppedState>(bloc->state()));
  EXPECT_FALSE(bloc->isAudioPlaying());
  EXPECT_TRUE(positions.empty());
}

TEST_F(PageBlocTest, DestroyedWhileItsAudioLoadsTouchesNothing) {
  // Destroying disposes the player, which fails the pending loads after the bloc is gone.
  make(pageWith({}));
  bloc->add(PageStartPlaybackEvent{1.0});
  QTest::qWait(1);
  bloc->add(PageStartSegmentPlaybackEvent{1.0, 1.31, 1.8});
  QTest::qWait(1);
  bloc.reset();
  QTest::qWait(300);
}

TEST(PageBlocAddressTest, ChapterThenPageThenBookTrimmed) {
  PageInfo page;
  page.audioUrl = QStringLiteral("  ");
  PageBloc bloc(page, false, 1.0, QStringLiteral(" http://h/book.mp3 "), {});
  EXPECT_EQ(bloc.resolveAudioUrl(QStringLiteral(" http://h/c.mp3")), QStringLiteral("http://h/c.mp3"));
  EXPECT_EQ(bloc.resolveAudioUrl(QStringLiteral("   ")), QStringLiteral("http://h/book.mp3"));
  EXPECT_EQ(bloc.resolveAudioUrl(std::nullopt), QStringLiteral("http://h/book.mp3"));
}

}  // namespace
}  // namespace lk
