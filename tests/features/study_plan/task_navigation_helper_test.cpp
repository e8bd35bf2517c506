// Opening plan tasks: which page a tap opens with which plan context, what
// comes back after the page is popped or replaced, and nothing once the asking
// view is gone; and the ear-training list of a day.
#include "features/reading/presentation/reading_params.h"
#include "features/study_plan/presentation/utils/daily_task_ear_training_helper.h"
#include "features/study_plan/presentation/utils/task_navigation_helper.h"
#include "platform/router/router.h"
#include "tests/support/stub_routes.h"
#include "tests/support/test_helpers.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace lk {
namespace {

// An app-wide player as the helper sees it: a plan start and the ids its state
// publishes for the playback of one task list.
class TaskNavigationFakePlayer : public QObject {
  Q_OBJECT

 public:
  std::vector<PlanTaskContext> starts;
  std::optional<PlanTaskContext> shown;
  QSet<qint64> completed;

  void publish(std::optional<PlanTaskContext> context, QSet<qint64> ids) {
    shown = std::move(context);
    completed = std::move(ids);
    Q_EMIT stateChanged();
  }

  TaskNavigationTargets::Player player() {
    TaskNavigationTargets::Player p;
    p.watch = [this](std::function<void()> changed) {
      return QObject::connect(this, &TaskNavigationFakePlayer::stateChanged, this, std::move(changed));
    };
    p.start = [this](const PlanTaskContext& context, std::shared_ptr<StudyPlanRepository>) {
      starts.push_back(context);
      publish(context, {});
    };
    p.completedFor = [this](const PlanTaskContext& context) {
      return shown && shown->tasks == context.tasks ? completed : QSet<qint64>();
    };
    return p;
  }

 Q_SIGNALS:
  void stateChanged();
};

DailyTaskRef navigationTask(qint64 taskId, qint64 resourceId, const char* type, bool completed = false) {
  auto task = std::make_shared<DailyTask>();
  task->taskId = taskId;
  task->resourceId = resourceId;
  task->resourceType = QString::fromLatin1(type);
  task->title = QStringLiteral("T%1").arg(taskId);
  task->coverUrl = QStringLiteral("c%1").arg(taskId);
  task->isCompleted = completed;
  task->planName = QStringLiteral("Plan");
  return task;
}

class TaskNavigationHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Router::Config config;
    config.routes = {test::stubRoute("/"), test::stubRoute("/reading"), test::stubRoute("/video-player"),
                     test::stubRoute("/audio-player"), test::stubRoute("/membership-purchase")};
    router = std::make_unique<Router>(config);
    router->start();
    targets.router = router.get();
    targets.video = video.player();
    targets.song = song.player();
    view = std::make_unique<QObject>();
    // picture book A (done), video V, picture book B, picture book C, song S, an album task
    day = {navigationTask(11, 1001, "picture_book", true), navigationTask(21, 5001, "video"),
           navigationTask(12, 1002, "picture_book"),       navigationTask(13, 1003, "picture_book"),
           navigationTask(31, 4001, "song"),               navigationTask(41, 201, "picture_book_album")};
  }
  void TearDown() override {
    while (router->canPop()) router->pop();
    QCoreApplication::processEvents();
  }
  QCoro::Task<std::optional<QSet<qint64>>> tap(const DailyTaskRef& task, QSet<qint64> completed = {}) {
    return TaskNavigationHelper::handleTaskTap(day, view.get(), std::move(completed), nullptr, task, targets);
  }
  QString top() const { return router->stack().back()->info.location; }

  std::unique_ptr<Router> router;
  TaskNavigationFakePlayer video;
  TaskNavigationFakePlayer song;
  TaskNavigationTargets targets;
  std::unique_ptr<QObject> view;
  std::vector<DailyTaskRef> day;
};

TEST_F(TaskNavigationHelperTest, APictureBookOpensTheReaderWithTheDaysBooks) {
  auto opened = tap(day[2], {13, 21});
  ASSERT_EQ(top(), QStringLiteral("/reading"));
  const auto params = router->stack().back()->state.extra.value<ReadingParams>();
  EXPECT_EQ(params.bookId, 1002);
  ASSERT_TRUE(params.planTaskContext);
  const PlanTaskContext& context = *params.planTaskContext;
  EXPECT_EQ(context.targetEpisodeIndex, 1);
  ASSERT_EQ(context.tasks->size(), 3u) << "only the picture books, across plans";
  const std::vector<PlanTaskItem> expected = {{11, 1001, "T11", QStringLiteral("c11"), true},
                                              {12, 1002, "T12", QStringLiteral("c12"), false},
                                              {13, 1003, "T13", QStringLiteral("c13"), true}};
  EXPECT_EQ(*context.tasks, expected) << "done by its own flag or by the caller's ids";
  router->pop(QVariantList{12, 13});
  EXPECT_EQ(test::await(std::move(opened)), (QSet<qint64>{12, 13}));

  auto nothingDone = tap(day[0]);
  router->pop();
  EXPECT_EQ(test::await(std::move(nothingDone)), std::nullopt);
}

TEST_F(TaskNavigationHelperTest, OtherTypesAndMissingTasksOpenNothing) {
  EXPECT_EQ(test::await(tap(day[5])), std::nullopt);
  EXPECT_EQ(test::await(tap(navigationTask(12, 1002, "picture_book"))), std::nullopt) << "not the list's object";
  EXPECT_EQ(router->stack().size(), 1u);
  EXPECT_TRUE(video.starts.empty());
}

TEST_F(TaskNavigationHelperTest, AVideoReturnsTheIdsCollectedWhileItsPageWasOpen) {
  auto opened = tap(day[1], {21});
  ASSERT_EQ(video.starts.size(), 1u) << "the request goes before the push";
  EXPECT_EQ(top(), QStringLiteral("/video-player"));
  const PlanTaskContext started = video.starts[0];
  EXPECT_EQ(started.tasks->size(), 1u);
  EXPECT_FALSE((*started.tasks)[0].isCompleted) << "only the reader reads the flag";
  video.publish(started, {21});
  // The switch to ear training replaces the page and stops the video.
  video.publish(std::nullopt, {});
  auto replaced = router->replace(QStringLiteral("/audio-player"));
  EXPECT_EQ(test::await(std::move(opened)), (QSet<qint64>{21}));
  router->pop();
  test::await(std::move(replaced));
}

TEST_F(TaskNavigationHelperTest, ASongReportsNothingWhenNothingWasCompletedOrAnotherPlaybackHoldsIt) {
  auto opened = tap(day[4]);
  ASSERT_EQ(song.starts.size(), 1u);
  EXPECT_EQ(top(), QStringLiteral("/audio-player"));
  song.publish(PlanTaskContext({}, 0), {99});  // another list's playback
  router->pop();
  EXPECT_EQ(test::await(std::move(opened)), std::nullopt);
}

TEST_F(TaskNavigationHelperTest, NothingComesBackOnceTheViewIsGone) {
  auto reading = tap(day[2]);
  view.reset();
  router->pop(QVariantList{12});
  EXPECT_EQ(test::await(std::move(reading)), std::nullopt);

  view = std::make_unique<QObject>();
  auto playing = tap(day[1]);
  video.publish(video.starts.back(), {21});
  view.reset();
  router->pop();
  EXPECT_EQ(test::await(std::move(playing)), std::nullopt);
}

TEST_F(TaskNavigationHelperTest, PlanDayTasksWithoutIdsNeverTakeAnotherTasksMark) {
  std::vector<TaskItem> items = {{std::nullopt, 1001, QStringLiteral("picture_book"), QStringLiteral("A"), {}, {}},
                                 {7, 1002, QStringLiteral("picture_book"), QStringLiteral("B"), {}, QString()}};
  auto opened = TaskNavigationHelper::handlePlanDayTaskTap(items, 0, view.get(), {0}, nullptr, targets);
  const auto params = router->stack().back()->state.extra.value<ReadingParams>();
  EXPECT_EQ((*params.planTaskContext->tasks)[0].taskId, 0);
  EXPECT_FALSE((*params.planTaskContext->tasks)[0].isCompleted) << "0 stands for no id";
  EXPECT_TRUE((*params.planTaskContext->tasks)[1].isCompleted) << "an empty completion time counts";
  router->pop();
  EXPECT_EQ(test::await(std::move(opened)), std::nullopt);
}

TEST(DailyTaskEarTrainingHelperTest, PlayableTasksBecomeTracksInOrder) {
  const std::vector<DailyTaskRef> tasks = {navigationTask(1, 1001, "picture_book"),
                                           navigationTask(2, 201, "picture_book_album"), navigationTask(3, 4001, "song")};
  EXPECT_FALSE(DailyTaskEarTrainingHelper::isPlayable(*tasks[1]));
  const std::vector<Track> tracks = DailyTaskEarTrainingHelper::buildTracks(tasks);
  ASSERT_EQ(tracks.size(), 2u);
  Track expected;
  expected.id = QStringLiteral("1001");
  expected.title = QStringLiteral("T1");
  expected.coverUrl = QStringLiteral("c1");
  expected.albumName = QStringLiteral("Plan");
  expected.resourceType = QStringLiteral("picture_book");
  EXPECT_EQ(tracks[0], expected);
  EXPECT_EQ(tracks[1].id, QStringLiteral("4001"));
  EXPECT_EQ(tracks[1].audioUrl, std::nullopt);
  EXPECT_EQ(tracks[1].artist, QString());
}

}  // namespace
}  // namespace lk

#include "task_navigation_helper_test.moc"
