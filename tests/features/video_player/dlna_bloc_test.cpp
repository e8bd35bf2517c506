// The casting controller over the casting double: it follows the sessions the
// repository publishes (the panel hears only of loading and error changes),
// stops a cast on request and answers the sender, and a request it drops
// unhandled still answers.
#include "features/video_player/presentation/bloc/dlna_bloc.h"
#include "tests/features/video_player/fake_casting.h"
#include "tests/support/test_helpers.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>

namespace lk {
namespace {

using video_test::FakeCasting;

// A renderer whose stop fails.
class RefusingCasting : public FakeCasting {
 public:
  QCoro::Task<void> stop(bool) override {
    calls << QStringLiteral("stop refused");
    throw std::runtime_error("renderer gone");
    co_return;
  }
};

CastSession connected() {
  CastSession session;
  session.device = video_test::castingTestDevice();
  session.sessionId = QStringLiteral("s1");
  session.generation = 3;
  session.mediaId = QStringLiteral("501:default:5001");
  session.confirmed = true;
  session.positionMs = 12000;
  return session;
}

TEST(DlnaBlocTest, FollowsThePublishedSessionAndTellsThePanelOfLoadingAndErrors) {
  auto casting = std::make_shared<FakeCasting>();
  casting->session = connected();
  DlnaBloc bloc(casting);
  EXPECT_EQ(bloc.state().session, connected()) << "starts from the repository's session";
  QSignalSpy panel(&bloc, &DlnaBloc::panelChanged);

  CastSession next = connected();
  next.positionMs = 13000;
  casting->publish(next);
  EXPECT_EQ(bloc.state().session.positionMs, 13000);
  EXPECT_EQ(panel.count(), 0) << "a position change leaves the panel alone";

  next.loading = true;
  casting->publish(next);
  EXPECT_TRUE(bloc.loading());
  next.loading = false;
  next.error = QStringLiteral("电视没有响应");
  casting->publish(next);
  EXPECT_FALSE(bloc.loading());
  EXPECT_EQ(bloc.error(), QStringLiteral("电视没有响应"));
  EXPECT_EQ(panel.count(), 2);
}

TEST(DlnaBlocTest, AStopEndsTheCastWithTheFlagAndAnswersTheSender) {
  auto casting = std::make_shared<FakeCasting>();
  casting->session = connected();
  DlnaBloc bloc(casting);
  ASSERT_TRUE(bloc.hasDevice());

  AsyncCompleter<> stopped;
  bloc.add(DlnaStopCastingEvent{stopped, false});
  ASSERT_TRUE(QTest::qWaitFor([&] { return stopped.isCompleted(); }, 2000));
  EXPECT_FALSE(stopped.hasFailed());
  EXPECT_EQ(casting->calls, QStringList{QStringLiteral("stop 0")});
  EXPECT_FALSE(bloc.hasDevice());
  EXPECT_FALSE(bloc.state().session.resumeLocal);
  EXPECT_EQ(bloc.state().session.generation, 4);

  // Nothing left to stop: answered at once, nothing sent.
  AsyncCompleter<> again;
  bloc.add(DlnaStopCastingEvent{again, true});
  ASSERT_TRUE(QTest::qWaitFor([&] { return again.isCompleted(); }, 2000));
  EXPECT_FALSE(again.hasFailed());
  EXPECT_EQ(casting->calls.size(), 1);

  // Release stops without local take-over.
  casting->publish(connected());
  test::await(bloc.release());
  EXPECT_EQ(casting->calls.last(), QStringLiteral("stop 0"));
  EXPECT_FALSE(bloc.hasDevice());
}

TEST(DlnaBlocTest, AFailedOrDroppedStopFailsItsCompleter) {
  auto refusing = std::make_shared<RefusingCasting>();
  refusing->session = connected();
  DlnaBloc bloc(refusing);
  AsyncCompleter<> failed;
  bloc.add(DlnaStopCastingEvent{failed, false});
  ASSERT_TRUE(QTest::qWaitFor([&] { return failed.isCompleted(); }, 2000));
  EXPECT_TRUE(failed.hasFailed());
  EXPECT_TRUE(bloc.hasDevice()) << "the session stays as the repository left it";

  bloc.close();
  AsyncCompleter<> dropped;
  bloc.add(DlnaStopCastingEvent{dropped, false});
  EXPECT_TRUE(dropped.hasFailed()) << "a closed controller never leaves its sender waiting";
}

}  // namespace
}  // namespace lk
