// Page narration through real libmpv (null audio output) on the sample
// service's books: every sentence of every page plays whole and in order;
// where a chapter plays for each shape of times and clip; a page read to its
// end is read again from its first sentence; the narration gate, clips, stops
// racing starts.
#include "features/reading/presentation/blocs/page_bloc.h"

#include "features/reading/data/models/book_detail_dto.h"
#include "platform/media/audio_player.h"
#include "platform/time/clock.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/sample_books.h"
#include "tests/support/test_helpers.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace lk {
namespace {

// The sample's page 1 of book 1001 in tones, on the book's timeline:
// "This is Sam." 0 to 1.06 s (its clip page_1_1.wav), then "Sam has a red
// kite." 1.31 to 2.755 s (page_1_2.wav, 1.445 s); book.wav holds the whole
// book, page 2's "Sam goes to the park." at 3.005 to 4.56 s.
constexpr qint64 kFirstEndMs = 1060;
constexpr qint64 kSecondClipMs = 1445;
// Positions arrive on the event loop, which a loaded machine can hold up for a
// few hundred ms; the bounds below still tell a chapter's end from the file's.
constexpr qint64 kLateReportMs = 500;
// What the engine and its null output buffer ahead of what is heard (0.2 s each, their defaults).
constexpr qint64 kOutputBufferMs = 400;

// One page's narration, watched: its states with when they came, and the
// timeline positions reported under each playing chapter.
struct PageBlocNarration {
  std::unique_ptr<PageBloc> bloc;
  std::vector<PageState> states;
  std::vector<qint64> stateTimes;                 // ms since the narration was made
  std::vector<std::pair<int, qint64>> positions;  // (playing chapter or -2, timeline ms)
  std::vector<qint64> positionTimes;              // when each position came
  QElapsedTimer clock;

  template <typename S>
  bool is() const {
    return std::holds_alternative<S>(bloc->state());
  }
  std::vector<int> playedChapters() const {
    std::vector<int> out;
    for (const PageState& s : states)
      if (const auto* p = std::get_if<PagePlayingState>(&s)) out.push_back(p->chapterIndex);
    return out;
  }
  // The lowest and highest timeline position reported while `chapter` played.
  std::pair<qint64, qint64> span(int chapter) const {
    qint64 low = std::numeric_limits<qint64>::max();
    qint64 high = std::numeric_limits<qint64>::min();
    for (const auto& [index, ms] : positions)
      if (index == chapter) low = std::min(low, ms), high = std::max(high, ms);
    return {low, high};
  }
  // How long after `chapter` began playing its first position came (-1 if none did).
  qint64 firstReportAfter(int chapter) const {
    qint64 playingAt = -1;
    for (std::size_t i = 0; i < states.size() && playingAt < 0; ++i)
      if (const auto* p = std::get_if<PagePlayingState>(&states[i]); p && p->chapterIndex == chapter)
        playingAt = stateTimes[i];
    for (std::size_t i = 0; i < positions.size(); ++i)
      if (positions[i].first == chapter) return positionTimes[i] - playingAt;
    return -1;
  }
  // How long `chapter` played: from its playing state to the state after it.
  qint64 playedFor(int chapter) const {
    for (std::size_t i = 0; i + 1 < states.size(); ++i)
      if (const auto* p = std::get_if<PagePlayingState>(&states[i]); p && p->chapterIndex == chapter)
        return stateTimes[i + 1] - stateTimes[i];
    return -1;
  }
};

class PageBlocTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fake.start()); }
  void TearDown() override { closeAll(); }
  void closeAll() {
    for (auto& n : narrations)
      if (n->bloc) test::await(n->bloc->close());
    narrations.clear();
  }

  QString file(const QString& name, qint64 book = test::SampleBooks::kLongBookId) const {
    return fake.url(QStringLiteral("/sample/books/%1/").arg(book) + name);
  }
  BookDetail sampleBook(qint64 id) const {
    const auto json = test::SampleBooks::bookDetail(id, fake.baseUrl());
    return BookDetailDto::fromJson(JsonReader(*json)).toEntity();
  }

  PageInfo pageWith(std::vector<ChapterDetail> chapters, std::optional<QString> audio = std::nullopt) const {
    PageInfo page;
    page.id = 100101;
    page.audioUrl = std::move(audio);
    page.chapterDetails = std::move(chapters);
    return page;
  }
  static ChapterDetail chapter(std::optional<double> start, std::optional<double> end,
                               std::optional<QString> audio = std::nullopt) {
    ChapterDetail c;
    c.startTime = start;
    c.endTime = end;
    c.audioUrl = std::move(audio);
    return c;
  }

  PageBlocNarration& narrate(PageInfo page, std::optional<QString> bookAudio, bool autoPlay = false,
                             double speed = 1.0) {
    auto n = std::make_unique<PageBlocNarration>();
    PageBlocNarration* raw = n.get();
    raw->clock.start();
    raw->bloc = std::make_unique<PageBloc>(std::move(page), autoPlay, speed, std::move(bookAudio),
                                           [this] { return gateOpen; });
    QObject::connect(raw->bloc.get(), &PageBloc::stateChanged, raw->bloc.get(), [raw] {
      raw->states.push_back(raw->bloc->state());
      raw->stateTimes.push_back(raw->clock.elapsed());
    });
    QObject::connect(raw->bloc.get(), &PageBloc::timelinePositionChanged, raw->bloc.get(), [raw](qint64 ms) {
      const auto* playing = std::get_if<PagePlayingState>(&raw->bloc->state());
      raw->positions.push_back({playing ? playing->chapterIndex : -2, ms});
      raw->positionTimes.push_back(raw->clock.elapsed());
    });
    narrations.push_back(std::move(n));
    return *raw;
  }
  // The one narration of the tests that need only one.
  PageBlocNarration& only() { return *narrations.front(); }
  PageBloc* bloc() { return only().bloc.get(); }
  template <typename S>
  bool reaches(int ms = 10000) {
    return QTest::qWaitFor([this] { return only().is<S>(); }, ms);
  }
  bool allComplete(int ms) {
    return QTest::qWaitFor(
        [this] {
          return std::all_of(narrations.begin(), narrations.end(),
                             [](const auto& n) { return n->template is<PagePlaybackCompletedState>(); });
        },
        ms);
  }

  test::FakeService fake;
  std::vector<std::unique_ptr<PageBlocNarration>> narrations;
  bool gateOpen = true;
};

// Each page of a book as the reader plays it (all pages at once, each on its
// own player, to keep this short): every sentence, in order, from its start
// on the book's timeline to its end, sounding about as long as its clip.
TEST_F(PageBlocTest, EverySentenceOfTwoSampleBooksPlaysWholeAndInOrder) {
  constexpr double kSpeed = 2.0;  // the reader's fastest
  for (const qint64 bookId : {test::SampleBooks::kLongBookId, qint64(1003)}) {
    SCOPED_TRACE(bookId);
    const BookDetail book = sampleBook(bookId);
    ASSERT_EQ(book.book.title,
              bookId == 1003 ? QStringLiteral("Where Is My Hat?") : QStringLiteral("Sam and the Red Kite"));
    for (const PageInfo& page : book.pages) {
      narrate(page, book.book.audioUrl, false, kSpeed).bloc->add(PageStartPlaybackEvent{kSpeed});
    }
    ASSERT_TRUE(allComplete(60000));
    for (std::size_t p = 0; p < book.pages.size(); ++p) {
      SCOPED_TRACE(testing::Message() << "page " << p + 1);
      const PageBlocNarration& n = *narrations[p];
      const auto& chapters = book.pages[p].chapterDetails;
      std::vector<int> inOrder(chapters.size());
      std::iota(inOrder.begin(), inOrder.end(), 0);
      EXPECT_EQ(n.playedChapters(), inOrder);
      for (std::size_t c = 0; c < chapters.size(); ++c) {
        SCOPED_TRACE(testing::Message() << "sentence " << c + 1);
        const qint64 startMs = std::llround(*chapters[c].startTime * 1000);
        const qint64 endMs = std::llround(*chapters[c].endTime * 1000);
        const auto [low, high] = n.span(int(c));
        // The first report may lie a few milliseconds before the start (6,225 for 6,230 was
        // seen): the engine's first position of a clip, not a sentence cut short.
        EXPECT_GE(low, startMs - 20);
        // Nor further in than the time since it began allows, plus what the engine had buffered
        // for the null output (0.2 s in each), which a starved engine can count as heard at once:
        // a busy machine's first report came 1,060 ms in, and 730 ms in only 82 ms after the start.
        const qint64 reportedAfter = n.firstReportAfter(int(c));
        ASSERT_GE(reportedAfter, 0);
        EXPECT_LE(low, startMs + qint64(double(reportedAfter + kOutputBufferMs) * kSpeed) + 100)
            << "reported after " << reportedAfter;
        EXPECT_GE(high, endMs - 100);
        EXPECT_LE(high, endMs + 50);
        // Sounding about its clip's length (loading the next clip adds to it).
        EXPECT_GE(n.playedFor(int(c)), qint64(0.8 * double(endMs - startMs) / kSpeed)) << n.playedFor(int(c));
      }
      EXPECT_FALSE(n.bloc->isAudioPlaying());
    }
    closeAll();
  }
}

// Where a chapter plays, by the shape of its times and its file: the
// (first, last) timeline position each chapter reports, and how long it plays.
TEST_F(PageBlocTest, WhereAChapterPlaysForEachShapeOfTimesAndFile) {
  const QString first = file(QStringLiteral("page_1_1.wav"));   // 1.06 s
  const QString second = file(QStringLiteral("page_1_2.wav"));  // 1.445 s
  const QString book = file(QStringLiteral("book.wav"));
  struct Case {
    const char* name;
    std::optional<QString> pageAudio;
    std::optional<QString> bookAudio;
    std::vector<ChapterDetail> chapters;
    std::vector<std::pair<qint64, qint64>> heard;  // per chapter, on the timeline
    bool seeks;  // stops at its end inside a longer file (so may report a little past it)
  };
  const std::vector<Case> cases{
      {"own clip that its start falls inside", {}, book, {chapter(1.31, 2.755, second)}, {{1310, 2755}}, false},
      {"own clip beyond its start", {}, book, {chapter(5.0, 6.06, first)}, {{5000, 6060}}, false},
      {"own clip longer than its times", {}, book, {chapter(0.2, 0.5, second)}, {{200, 200 + kSecondClipMs}}, false},
      {"own clip shorter than its times", {}, book, {chapter(0.5, 30.0, first)}, {{500, 500 + kFirstEndMs}}, false},
      {"a page's two sentences, each its own clip", {}, book,
       {chapter(0, 1.06, first), chapter(1.31, 2.755, second)}, {{0, kFirstEndMs}, {1310, 2755}}, false},
      {"no address of its own: the book's file", {}, book, {chapter(1.31, 2.755)}, {{1310, 2755}}, true},
      {"the page's file named again", book, {}, {chapter(3.005, 4.56, book)}, {{3005, 4560}}, true},
      {"two chapters naming one file", {}, {},
       {chapter(0, 1.06, book), chapter(1.31, 2.755, book)}, {{0, kFirstEndMs}, {1310, 2755}}, true},
      {"a shared file the times lie beyond", first, {}, {chapter(5.0, 6.06)}, {{5000, 6060}}, false},
      {"no times: the whole clip", {}, book, {chapter(std::nullopt, std::nullopt, second)}, {{0, kSecondClipMs}},
       false},
  };
  for (const Case& c : cases)
    narrate(pageWith(c.chapters, c.pageAudio), c.bookAudio).bloc->add(PageStartPlaybackEvent{1.0});
  ASSERT_TRUE(allComplete(30000));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const PageBlocNarration& n = *narrations[i];
    ASSERT_EQ(n.playedChapters().size(), c.chapters.size());
    for (std::size_t k = 0; k < c.heard.size(); ++k) {
      const auto [from, to] = c.heard[k];
      const auto [low, high] = n.span(int(k));
      // Within one shared file a report sent before the seek can still arrive once the next
      // sentence plays (1131 before 1310 seen on a loaded machine).
      EXPECT_GE(low, from - (c.seeks ? kLateReportMs : 0));
      EXPECT_LE(low, from + kLateReportMs);
      EXPECT_GE(high, to - 100);
      EXPECT_LE(high, to + (c.seeks ? kLateReportMs : 50));
      EXPECT_GE(n.playedFor(int(k)), qint64(0.8 * double(to - from))) << n.playedFor(int(k));
    }
  }
}

// ▶ on a page read to its end starts where the page stands (only a stop goes back to the first
// sentence), and that sentence sounds whole.
TEST_F(PageBlocTest, AStartAfterTheEndPlaysTheChapterWhereThePageStands) {
  const auto page = sampleBook(test::SampleBooks::kLongBookId).pages.front();
  ASSERT_EQ(page.chapterDetails.size(), 2u);
  narrate(page, file(QStringLiteral("book.wav")), false, 2.0);
  bloc()->add(PageStartPlaybackEvent{2.0});
  ASSERT_TRUE(reaches<PagePlaybackCompletedState>());
  only().states.clear();
  only().stateTimes.clear();
  bloc()->add(PageStartPlaybackEvent{2.0});
  ASSERT_TRUE(QTest::qWaitFor(
      [this] {
        return !only().states.empty() && std::holds_alternative<PagePlaybackCompletedState>(only().states.back());
      },
      10000));
  EXPECT_EQ(only().playedChapters(), (std::vector<int>{1}));
  const auto& last = page.chapterDetails[1];
  const double clipMs = (*last.endTime - *last.startTime) * 1000 / 2.0;
  EXPECT_GE(only().playedFor(1), qint64(0.8 * clipMs)) << only().playedFor(1);
}

TEST_F(PageBlocTest, TheGateHoldsAPreparedChapterUntilResume) {
  gateOpen = false;
  narrate(pageWith({chapter(0, 1.06)}), file(QStringLiteral("book.wav")));
  bloc()->add(PageStartPlaybackEvent{1.0});
  ASSERT_TRUE(reaches<PagePausedState>());
  QTest::qWait(300);
  EXPECT_FALSE(bloc()->isAudioPlaying());
  EXPECT_TRUE(only().positions.empty() || only().span(-2).second <= 50);  // still at the prepared start

  gateOpen = true;
  bloc()->add(PageResumePlaybackEvent{});
  ASSERT_TRUE(reaches<PagePlayingState>());
  ASSERT_TRUE(QTest::qWaitFor([this] { return bloc()->isAudioPlaying(); }, 5000));
  bloc()->add(PagePausePlaybackEvent{});
  ASSERT_TRUE(reaches<PagePausedState>());
  EXPECT_FALSE(bloc()->isAudioPlaying());
  bloc()->add(PageResumePlaybackEvent{});
  ASSERT_TRUE(reaches<PagePlaybackCompletedState>());
  bloc()->add(PageStopPlaybackEvent{});
  ASSERT_TRUE(reaches<PageStoppedState>());
  EXPECT_EQ(bloc()->currentChapterIndex(), 0);
}

TEST_F(PageBlocTest, AClipEndsStoppedAndBadInputsAreErrors) {
  narrate(pageWith({chapter(0, 1.06)}), file(QStringLiteral("book.wav")));
  bloc()->add(PageStartSegmentPlaybackEvent{1.0, 1.31, 1.8});
  ASSERT_TRUE(reaches<PagePlayingState>());
  EXPECT_EQ(std::get<PagePlayingState>(bloc()->state()).chapterIndex, -1);
  ASSERT_TRUE(reaches<PageStoppedState>());
  const auto [low, high] = only().span(-1);
  EXPECT_GE(low, 1310 - 20);
  EXPECT_GE(high, 1800);
  EXPECT_LE(high, 1800 + kLateReportMs);
  for (const PageState& s : only().states) EXPECT_FALSE(std::holds_alternative<PagePlaybackCompletedState>(s));

  bloc()->add(PageStartSegmentPlaybackEvent{1.0, 3.0, 3.0});
  ASSERT_TRUE(reaches<PagePlaybackErrorState>());
  EXPECT_EQ(std::get<PagePlaybackErrorState>(bloc()->state()).message, QStringLiteral("点读片段时间无效"));

  closeAll();
  narrate(pageWith({chapter(0, 1.0, QStringLiteral("  "))}, QStringLiteral(" ")), std::nullopt);
  bloc()->add(PageStartPlaybackEvent{1.0});
  ASSERT_TRUE(reaches<PagePlaybackErrorState>());
  EXPECT_EQ(std::get<PagePlaybackErrorState>(bloc()->state()).message, QStringLiteral("当前页暂无可播放音频"));
}

TEST_F(PageBlocTest, AStopDuringTheLoadWinsAndTheAutomaticStartWaitsItsTime) {
  ManualClock clock;
  Clock::setShared(&clock);
  const std::shared_ptr<void> restore(nullptr, [](void*) { Clock::setShared(nullptr); });
  narrate(pageWith({chapter(0, 1.06), chapter(1.31, 2.755)}), file(QStringLiteral("book.wav")), true);
  QTest::qWait(100);
  EXPECT_TRUE(std::holds_alternative<PageInitialState>(bloc()->state()));
  clock.advance(PageBloc::kAutoStartDelayMs);
  bloc()->add(PageStopPlaybackEvent{});  // while the automatic start loads
  ASSERT_TRUE(reaches<PageStoppedState>());
  QTest::qWait(500);
  EXPECT_TRUE(std::holds_alternative<PageStoppedState>(bloc()->state()));
  EXPECT_FALSE(bloc()->isAudioPlaying());
  EXPECT_TRUE(only().positions.empty());
}

TEST_F(PageBlocTest, DestroyedWhileItsAudioLoadsTouchesNothing) {
  // Destroying disposes the player, which fails the pending loads after the bloc is gone.
  narrate(pageWith({}), file(QStringLiteral("book.wav")));
  bloc()->add(PageStartPlaybackEvent{1.0});
  QTest::qWait(1);
  bloc()->add(PageStartSegmentPlaybackEvent{1.0, 1.31, 1.8});
  QTest::qWait(1);
  only().bloc.reset();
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
