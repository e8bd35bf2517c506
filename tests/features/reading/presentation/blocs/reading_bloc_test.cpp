// The reader controller against the sample service over loopback: loading
// from the network and then from the cache, page flow and modes on a driven
// clock, one finish per reading pass, and a second load racing the first.
#include "tests/features/reading/presentation/blocs/reading_bloc_fixture.h"

#include "core/utils/local_resource_path.h"
#include "tests/support/fake_evaluation_service.h"
#include "tests/support/fake_service/sample/sample_books.h"
#include "tests/support/thread_pool_hold.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::FakeFault;

// The app's clock stands still while it lives.
struct DrivenClock {
  ManualClock clock;
  DrivenClock() { Clock::setShared(&clock); }
  ~DrivenClock() { Clock::setShared(nullptr); }
};

class ReadingBlocTest : public test::ReadingBlocFixture {
 protected:
  int bookFileRequests() const {
    int count = 0;
    for (const auto& request : fake.requests())
      if (request.path.startsWith(QLatin1String("/sample/books/"))) ++count;
    return count;
  }
  static bool isLocal(const QString& value) { return parseLocalResourcePath(value).has_value(); }
};

TEST_F(ReadingBlocTest, LoadsFromTheNetworkShowingProgressThenFromTheCache) {
  DrivenClock driven;
  makeBloc();
  bloc->add(ReadingLoadBookEvent{1002, std::nullopt});
  ASSERT_TRUE(waitFor([this] { return bloc->loadedState() && !loaded().isLoadingResources; }, 30000));

  ASSERT_GE(states.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<ReadingLoadingState>(states[0]));
  const auto& first = std::get<ReadingLoadedState>(states[1]);
  EXPECT_TRUE(first.isLoadingResources);
  EXPECT_EQ(first.downloadedCount, 0);
  EXPECT_EQ(first.totalResourceCount, 0);
  EXPECT_EQ(first.elapsedSeconds, 0);
  EXPECT_TRUE(first.bookDetail.pages.front().imageUrl.startsWith(QLatin1String("http")));
  bool sawProgress = false;
  for (const ReadingState& s : states)
    if (const auto* l = std::get_if<ReadingLoadedState>(&s); l && l->downloadedCount > 0 && l->totalResourceCount > 0)
      sawProgress = true;
  EXPECT_TRUE(sawProgress);

  const ReadingLoadedState& shown = loaded();
  EXPECT_TRUE(isLocal(*shown.bookDetail.book.cover));
  EXPECT_TRUE(isLocal(*shown.bookDetail.book.audioUrl));
  for (const PageInfo& page : shown.bookDetail.pages) {
    EXPECT_TRUE(isLocal(page.imageUrl)) << page.imageUrl.toStdString();
    for (const ChapterDetail& chapter : page.chapterDetails) EXPECT_TRUE(isLocal(*chapter.audioUrl));
  }
  // Stored settings at their defaults, the first page, no pass finished.
  EXPECT_TRUE(shown.autoPlayEnabled);
  EXPECT_EQ(shown.playbackSpeed, 1.0);
  EXPECT_EQ(shown.displayMode, ReadingDisplayMode::imageText);
  EXPECT_EQ(shown.currentPageIndex, 0);
  EXPECT_FALSE(shown.hasVideo);

  // The tick runs once every file is local.
  driven.clock.advance(3000);
  EXPECT_EQ(loaded().elapsedSeconds, 3);

  // The next visit finds every file on disk: no download, the tick at once.
  const int fetched = bookFileRequests();
  makeBloc();
  bloc->add(ReadingLoadBookEvent{1002, std::nullopt});
  ASSERT_TRUE(waitFor([this] { return bloc->loadedState() != nullptr; }));
  EXPECT_FALSE(loaded().isLoadingResources);
  EXPECT_TRUE(isLocal(loaded().bookDetail.pages.front().imageUrl));
  EXPECT_EQ(bookFileRequests(), fetched);
  driven.clock.advance(1000);
  EXPECT_EQ(loaded().elapsedSeconds, 1);
}

TEST_F(ReadingBlocTest, BookWithoutPagesRedirectsToItsVideoAndRefusalsBecomeStates) {
  makeBloc();
  bloc->add(ReadingLoadBookEvent{test::SampleBooks::kVideoBookId, std::nullopt});
  ASSERT_TRUE(waitFor([this] { return std::holds_alternative<ReadingVideoRedirectState>(bloc->state()); }));
  const auto& redirect = std::get<ReadingVideoRedirectState>(bloc->state());
  EXPECT_TRUE(redirect.videoUrl.endsWith(QLatin1String("/video.mp4")));
  EXPECT_FALSE(redirect.title.isEmpty());
  EXPECT_EQ(redirect.bookId, test::SampleBooks::kVideoBookId);

  fake.setFault(QStringLiteral("/v2/resource/book/detail"), FakeFault::bodyCode(4001).times(1));
  bloc->add(ReadingLoadBookEvent{1002, std::nullopt});
  ASSERT_TRUE(waitFor([this] { return std::holds_alternative<ReadingMembershipRequiredState>(bloc->state()); }));

  bloc->add(ReadingLoadBookEvent{999999, std::nullopt});  // the service knows no such book
  ASSERT_TRUE(waitFor([this] { return std::holds_alternative<ReadingErrorState>(bloc->state()); }));
  EXPECT_TRUE(std::get<ReadingErrorState>(bloc->state()).message.startsWith(QStringLiteral("加载绘本失败: ")));
  EXPECT_TRUE(std::get<ReadingErrorState>(bloc->state()).message.contains(QStringLiteral("绘本不存在")));
}

TEST_F(ReadingBlocTest, PageFlowModesAndSettingsOnADrivenClock) {
  DrivenClock driven;
  makeBloc();
  loadAndSettle(test::SampleBooks::kLongBookId);
  driven.clock.advance(2000);
  EXPECT_EQ(loaded().elapsedSeconds, 2);

  bloc->add(ReadingPageChangedEvent{3});
  EXPECT_EQ(loaded().currentPageIndex, 3);
  EXPECT_EQ(pages, std::vector<int>{3});
  for (int i = 0; i < 19; ++i) bloc->add(ReadingPagePlayedEvent{i});
  EXPECT_TRUE(loaded().allPagesPlayed());
  bloc->add(ReadingMarkCompletionPendingEvent{});
  EXPECT_TRUE(loaded().hasPendingCompletionConfirmation);

  // Settings: emitted, clamped and stored.
  bloc->add(ReadingToggleDisplayModeEvent{});
  EXPECT_EQ(loaded().displayMode, ReadingDisplayMode::imageOnly);
  EXPECT_EQ(ReadingPreferenceStorageService().getDisplayMode(), ReadingDisplayMode::imageOnly);
  bloc->add(ReadingSetSubtitleFontSizeEvent{40});
  bloc->add(ReadingSetSubtitlePanelHeightEvent{50});
  bloc->add(ReadingSetPlaybackSpeedEvent{1.25});
  bloc->add(ReadingSetAutoPlayEvent{false, true});
  EXPECT_EQ(loaded().subtitleFontSize, 34.0);
  EXPECT_EQ(loaded().subtitlePanelHeight, 100.0);
  const ReadingSettingsStorageService stored(settings.get());
  EXPECT_EQ(stored.getSubtitleFontSize(), 34.0);
  EXPECT_EQ(stored.getSubtitlePanelHeight(), 100.0);
  EXPECT_EQ(stored.getPlaybackSpeed(), 1.25);
  EXPECT_FALSE(stored.getAutoPlayEnabled());
  const std::size_t before = states.size();
  bloc->add(ReadingSetSubtitleFontSizeEvent{34});  // the same value again: nothing
  EXPECT_EQ(states.size(), before);

  // Continuous reading: no display toggle; tap-area reading clears the selection.
  bloc->add(ReadingSetAutoPlayEvent{true, false});
  bloc->add(ReadingSwitchToContinuousModeEvent{});
  ASSERT_TRUE(waitFor([this] { return loaded().readingMode == ReadingMode::continuousRead; }));
  EXPECT_FALSE(loaded().autoPlayEnabled);
  EXPECT_TRUE(loaded().toolPanelExpanded);
  bloc->add(ReadingToggleDisplayModeEvent{});
  EXPECT_EQ(loaded().displayMode, ReadingDisplayMode::imageOnly);

  bloc->add(ReadingEnterPointerModeEvent{});
  ASSERT_TRUE(waitFor([this] { return loaded().readingMode == ReadingMode::pointerRead; }));
  EXPECT_TRUE(loaded().pointerShowTranslation);
  bloc->add(ReadingPointerItemTappedEvent{3, 0});
  EXPECT_EQ(loaded().activePointerItemIndex, 0);
  EXPECT_EQ(loaded().pointerPlayingItemIndex, 0);
  bloc->add(ReadingPointerItemTappedEvent{4, 0});  // not the current page
  bloc->add(ReadingPageChangedEvent{19});
  EXPECT_FALSE(loaded().activePointerItemIndex);

  // The end of the last tap area on the last page finishes the book.
  const qint64 lastArea = loaded().pointerAreaOf(19)->items.back().index;
  bloc->add(ReadingPointerItemTappedEvent{19, lastArea});
  bloc->add(ReadingPointerPlaybackStatusChangedEvent{std::nullopt});
  ASSERT_TRUE(waitFor([this] { return loaded().hasShownCompletionOverlay; }));
  EXPECT_TRUE(loaded().showCompletionOverlay);
  EXPECT_FALSE(loaded().hasPendingCompletionConfirmation);
  const int elapsed = loaded().elapsedSeconds;
  driven.clock.advance(3000);  // the tick stopped with the finish
  EXPECT_EQ(loaded().elapsedSeconds, elapsed);
}

TEST_F(ReadingBlocTest, FinishesOncePerReadingPassWithOneReport) {
  DrivenClock driven;
  makeBloc(true);
  std::vector<PlanTaskItem> tasks(2);
  tasks[0].taskId = 71;
  tasks[0].resourceId = 1002;
  tasks[1].taskId = 72;
  tasks[1].resourceId = 1003;
  const PlanTaskContext plan(tasks, 0);
  loadAndSettle(1002, plan);
  driven.clock.advance(5000);

  // A second finish while the first still waits for the plan is the same finish.
  bloc->add(ReadingFinishEvent{false});
  bloc->add(ReadingFinishEvent{true});
  ASSERT_TRUE(waitFor([this] { return loaded().hasShownCompletionOverlay; }));
  EXPECT_TRUE(loaded().showCompletionOverlay);
  EXPECT_EQ(loaded().completedTaskIds, std::set<qint64>{71});
  ASSERT_TRUE(fake.waitForRequests(QStringLiteral("/v2/learning/report"), 1));
  QTest::qWait(300);
  EXPECT_EQ(reportCount(), 1);
  EXPECT_EQ(fake.requestCount(QStringLiteral("/v2/study-plan/task/complete")), 1);
  const Json report = fake.lastRequest(QStringLiteral("/v2/learning/report"))->json();
  ASSERT_EQ(report.size(), 1u);  // no recordings: the reading item only
  EXPECT_EQ(report[0].dump(),
            R"({"resourceType":"picture_book","resourceId":1002,"operateType":"lesson_read","learningDuration":5,)"
            R"("extraInfo":"{\"source\":\"read_finish\"}"})");

  driven.clock.advance(3000);
  bloc->add(ReadingFinishEvent{false});
  QTest::qWait(200);
  EXPECT_EQ(loaded().elapsedSeconds, 5);
  EXPECT_EQ(reportCount(), 1);

  // A reread is a new pass: the tick restarts and the next finish reports again.
  bloc->add(ReadingRereadEvent{});
  ASSERT_TRUE(waitFor([this] { return !loaded().hasShownCompletionOverlay; }));
  EXPECT_EQ(pages.back(), 0);
  EXPECT_EQ(loaded().elapsedSeconds, 0);
  driven.clock.advance(2000);
  bloc->add(ReadingFinishEvent{true});
  ASSERT_TRUE(waitFor([this] { return loaded().hasShownCompletionOverlay; }));
  EXPECT_FALSE(loaded().showCompletionOverlay);
  ASSERT_TRUE(fake.waitForRequests(QStringLiteral("/v2/learning/report"), 2));
  EXPECT_EQ(fake.lastRequest(QStringLiteral("/v2/learning/report"))->json()[0]["learningDuration"], 2);
  EXPECT_EQ(fake.requestCount(QStringLiteral("/v2/study-plan/task/complete")), 1);  // task 71 is done

  // The next book reports this one once more and carries the visit's tasks.
  bloc->add(ReadingNextBookEvent{});
  ASSERT_TRUE(waitFor([this] { return bloc->loadedState() && loaded().bookDetail.book.id == 1003; }, 30000));
  ASSERT_TRUE(fake.waitForRequests(QStringLiteral("/v2/learning/report"), 3));
  EXPECT_EQ(loaded().completedTaskIds, std::set<qint64>{71});
  EXPECT_EQ(loaded().planTaskContext->targetEpisodeIndex, 1);
  EXPECT_FALSE(loaded().hasNextBook());
  ASSERT_TRUE(waitFor([this] { return !loaded().isLoadingResources; }, 30000));
  bloc->add(ReadingNextBookEvent{});  // the last task: nothing, not even a report
  QTest::qWait(200);
  EXPECT_EQ(reportCount(), 3);
  EXPECT_EQ(loaded().bookDetail.book.id, 1003);
}

TEST_F(ReadingBlocTest, ASecondLoadWinsOverTheFirstStillDownloading) {
  DrivenClock driven;
  // Every file of book 1003 is slow.
  const auto detail = test::SampleBooks::bookDetail(1003, fake.baseUrl());
  const QString base = fake.baseUrl();
  QStringList slowPaths;
  const auto slow = [this, &base, &slowPaths](const Json& url) {
    if (!url.is_string()) return;
    const QString path = QString::fromStdString(url.get<std::string>()).mid(base.size());
    slowPaths << path;
    fake.setFault(path, FakeFault::delayBeforeHeaders(500));
  };
  slow((*detail)["book"]["cover"]);
  slow((*detail)["book"]["audioUrl"]);
  for (const Json& page : (*detail)["pages"]) {
    slow(page["imageUrl"]);
    for (const Json& chapter : page["chapterDetails"]) slow(chapter["audioUrl"]);
  }

  makeBloc();
  bloc->add(ReadingLoadBookEvent{1003, std::nullopt});
  ASSERT_TRUE(waitFor([this] { return bloc->loadedState() && loaded().bookDetail.book.id == 1003; }));
  EXPECT_TRUE(loaded().isLoadingResources);
  bloc->add(ReadingLoadBookEvent{1002, std::nullopt});
  ASSERT_TRUE(waitFor([this] { return bloc->loadedState() && loaded().bookDetail.book.id == 1002 &&
                                      !loaded().isLoadingResources; }, 30000));
  const std::size_t settled = states.size();
  const ReadingLoadedState shown = loaded();

  // The first book's downloads end later; none of it reaches the screen.
  ASSERT_TRUE(waitFor(
      [this, &slowPaths] {
        for (const QString& path : slowPaths)
          if (fake.requestCount(path) == 0) return false;
        return true;
      },
      30000));
  QTest::qWait(1200);
  EXPECT_EQ(states.size(), settled);
  EXPECT_EQ(loaded(), shown);
  driven.clock.advance(1000);
  EXPECT_EQ(loaded().elapsedSeconds, 1);  // one tick: the overtaken load started none
}

// A stored evaluation of a book is read when the book opens. A large result
// document is parsed on the thread pool: held busy here, the documents wait
// while the UI thread keeps serving a timer, and arrive once it is free.
TEST_F(ReadingBlocTest, LargeStoredEvaluationsAreParsedWhileTheUiThreadGoesOn) {
  makeBloc();
  loadAndSettle(1002);  // nothing stored yet: the book's own loading of its evaluations ends at once
  ASSERT_TRUE(loaded().pageAssessments.empty() && loaded().pointerAssessments.empty());
  const qint64 pageId = loaded().bookDetail.pages.at(0).id;
  const QString text = QStringLiteral("reading ").repeated(1000).trimmed();
  AssessmentSave save;
  save.bookId = 1002;
  save.pageId = pageId;
  save.totalScore = 90;
  save.rawAssessmentResult = test::FakeEvaluationService::resultXmlFor(text, QStringLiteral("read_chapter"), 1'000'000);
  ASSERT_GT(save.rawAssessmentResult->size(), 256 * 1024);
  AssessmentStorageService storage;
  storage.savePageAssessment(save);
  storage.savePointerAssessment(save, 2);

  test::ThreadPoolHold pool;
  ASSERT_TRUE(pool.held());
  bloc->add(ReadingLoadPageAssessmentsEvent{1002});
  bloc->add(ReadingLoadPointerAssessmentsEvent{1002});
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start(10);
  ASSERT_TRUE(waitFor([&ticks] { return ticks >= 10; }));
  EXPECT_TRUE(loaded().pageAssessments.empty() && loaded().pointerAssessments.empty())
      << "nothing was parsed on the UI thread";

  pool.release();
  ASSERT_TRUE(waitFor([this] { return !loaded().pageAssessments.empty() && !loaded().pointerAssessments.empty(); }));
  const std::vector<ReadingAssessmentEntry> entries{loaded().pageAssessments.at(pageId),
                                                    loaded().pointerAssessments.at(QStringLiteral("0_2"))};
  for (const ReadingAssessmentEntry& entry : entries) {
    ASSERT_TRUE(entry.result.detail);
    EXPECT_EQ(entry.result.detail->words.size(), 1000u);
    EXPECT_EQ(entry.result.rawXml, save.rawAssessmentResult);
  }
}

}  // namespace
}  // namespace lk
