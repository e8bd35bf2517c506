// The casting repository against a scripted "lk_casting/methods" handler on a
// manual clock: preparation, loads, the confirmation rule, completion,
// commands and their epochs, stop and release.
#include "features/video_player/data/repositories/native_dlna_repository.h"
#include "platform/time/clock.h"
#include "tests/support/test_helpers.h"

#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

// The native side, scripted: every call is logged; "snapshot" answers
// `snapshot` with the call's session id and generation; methods in `failing`
// answer an error, in `holding` wait in `held` until the test answers them.
struct ScriptedCastingChannel {
  MethodChannelRegistry registry;
  QList<std::pair<QString, QVariantMap>> calls;
  QVariantMap snapshot;
  QSet<QString> failing;
  QSet<QString> holding;
  std::vector<std::pair<QString, std::shared_ptr<MethodReply>>> held;

  ScriptedCastingChannel() {
    registry.setHandler(LkCasting::channelName(), [this](const MethodCall& call, std::shared_ptr<MethodReply> reply) {
      const QVariantMap arguments = call.argument.toMap();
      calls.append({call.method, arguments});
      if (holding.contains(call.method)) {
        held.emplace_back(call.method, reply);
        return;
      }
      if (failing.contains(call.method)) {
        reply->error(QStringLiteral("unavailable"), QStringLiteral("renderer gone"));
        return;
      }
      if (call.method == QLatin1String("snapshot")) {
        QVariantMap answer = snapshot;
        answer.insert(QStringLiteral("sessionId"), arguments.value(QStringLiteral("sessionId")));
        answer.insert(QStringLiteral("generation"), arguments.value(QStringLiteral("generation")));
        reply->success(answer);
        return;
      }
      reply->success();  // nothing: read as an empty map
    });
  }
  int count(const QString& method) const {
    return int(std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.first == method; }));
  }
  QVariantMap last(const QString& method) const {
    for (qsizetype i = calls.size() - 1; i >= 0; --i)
      if (calls.at(i).first == method) return calls.at(i).second;
    return {};
  }
  // What the renderer reports from now on.
  void report(const QString& transport, qint64 positionMs, qint64 durationMs, const QString& uri = {}) {
    snapshot = {{QStringLiteral("transport"), transport},
                {QStringLiteral("positionMs"), positionMs},
                {QStringLiteral("durationMs"), durationMs}};
    if (!uri.isEmpty()) snapshot.insert(QStringLiteral("uri"), uri);
  }
};

DlnaDevice castTestDevice(const QString& id) {
  return DlnaDevice{QStringLiteral("TV ") + id, QStringLiteral("http://10.0.0.5:49152/") + id + QStringLiteral(".xml"),
                    id, QStringLiteral("uuid:") + id, QStringLiteral("urn:schemas-upnp-org:service:AVTransport:1"),
                    QStringLiteral("/ctl"), QStringLiteral("/scpd.xml")};
}

const QString kCastTestUrl = QStringLiteral("http://10.0.0.2/v/1.mp4");

class NativeDlnaRepositoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::setShared(&clock);
    repository = std::make_unique<NativeDlnaRepository>(LkCasting(&channel.registry));
    QObject::connect(repository.get(), &DlnaRepository::sessionChanged,
                     [this](const CastSession& session) { published.push_back(session); });
  }
  void TearDown() override {
    repository.reset();
    settle();
    Clock::setShared(nullptr);
  }
  // Lets channel replies reach their callers.
  static void settle() {
    for (int i = 0; i < 6; ++i) QTest::qWait(1);
  }
  void tick(qint64 ms) {
    clock.advance(ms);
    settle();
  }
  CastSession session() const { return repository->currentSession(); }
  // Prepares and loads `url` on `device` and runs the load's first poll.
  int load(const QString& url = kCastTestUrl, qint64 startMs = 0, const DlnaDevice& device = castTestDevice("a")) {
    const int generation = repository->prepareMedia(QStringLiteral("12:bi:100"), device);
    repository->loadPrepared(generation, url, startMs);
    settle();
    return generation;
  }
  // Polls until the session is confirmed; false after `polls` seconds.
  bool confirmWithin(int polls) {
    for (int i = 0; i < polls && !session().confirmed; ++i) tick(1000);
    return session().confirmed;
  }

  ManualClock clock;
  ScriptedCastingChannel channel;
  std::unique_ptr<NativeDlnaRepository> repository;
  std::vector<CastSession> published;
};

TEST_F(NativeDlnaRepositoryTest, PreparingKeepsTheSessionOfOneRendererAndLoadsOncePerGeneration) {
  const int first = repository->prepareMedia(QStringLiteral("m1"), castTestDevice("a"));
  const QString id = session().sessionId;
  EXPECT_FALSE(id.isEmpty());
  EXPECT_TRUE(session().loading);
  EXPECT_EQ(session().mediaId, QStringLiteral("m1"));
  const int second = repository->prepareMedia(QStringLiteral("m2"));
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(session().sessionId, id) << "the same renderer keeps its session";
  repository->prepareMedia(QStringLiteral("m3"), castTestDevice("b"));
  EXPECT_NE(session().sessionId, id) << "another renderer gets a new one";
  settle();
  EXPECT_EQ(channel.count(QStringLiteral("invalidate")), 3);

  const int generation = session().generation;
  repository->loadPrepared(generation, kCastTestUrl);
  repository->loadPrepared(generation, kCastTestUrl);
  settle();
  EXPECT_EQ(channel.count(QStringLiteral("loadMedia")), 1);
  const QVariantMap sent = channel.last(QStringLiteral("loadMedia"));
  EXPECT_EQ(sent.value(QStringLiteral("url")).toString(), kCastTestUrl);
  EXPECT_EQ(sent.value(QStringLiteral("generation")).toInt(), generation);
  EXPECT_EQ(sent.value(QStringLiteral("device")).toMap().value(QStringLiteral("location")).toString(),
            castTestDevice("b").url);

  for (const QString& bad : {QString(), QStringLiteral("file:///etc/passwd"), QStringLiteral("http:///x")}) {
    const int g = repository->prepareMedia(QStringLiteral("m4"));
    repository->loadPrepared(g, bad);
    EXPECT_EQ(session().error, QStringLiteral("视频地址未准备好，请重试")) << bad.toStdString();
    EXPECT_FALSE(session().loading);
  }
  settle();
  EXPECT_EQ(channel.count(QStringLiteral("loadMedia")), 1);
}

TEST_F(NativeDlnaRepositoryTest, WithoutANativeSideEveryStepFailsAsAnError) {
  repository = std::make_unique<NativeDlnaRepository>(LkCasting(nullptr));
  const int generation = repository->prepareMedia(QStringLiteral("m"), castTestDevice("a"));
  repository->loadPrepared(generation, kCastTestUrl);
  settle();
  EXPECT_EQ(repository->currentSession().error, QStringLiteral("投屏连接暂不可用，请重试"));
  EXPECT_FALSE(repository->currentSession().loading);
  EXPECT_TRUE(channel.calls.isEmpty());
}

TEST_F(NativeDlnaRepositoryTest, TheConfirmationRule) {
  struct Case {
    const char* what;
    QString uri;
    std::vector<qint64> positions;  // one snapshot per second
    int confirmedAt;                // snapshot number, 0: never
  } cases[] = {
      {"the right address confirms on the second steady snapshot", kCastTestUrl, {0, 900, 1900, 2900}, 2},
      {"without an address: three steady ones and 500 ms of progress", QString(), {0, 100, 300, 900, 1900}, 4},
      {"without an address and no progress: never", QString(), {0, 0, 0, 0, 0}, 0},
      {"a jump back resets the count and the baseline", kCastTestUrl, {3000, 1500, 2500, 3500}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    channel.report(QStringLiteral("PLAYING"), c.positions.front(), 60000, c.uri);
    load(kCastTestUrl, 0);
    int confirmedAt = 0;
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
      channel.report(QStringLiteral("PLAYING"), c.positions[i], 60000, c.uri);
      tick(i == 0 ? 0 : 1000);
      if (session().confirmed && !confirmedAt) confirmedAt = int(i) + 1;
    }
    EXPECT_EQ(confirmedAt, c.confirmedAt);
    if (confirmedAt) {
      EXPECT_FALSE(session().loading);
      EXPECT_EQ(session().positionMs, c.positions.back());
      EXPECT_EQ(session().durationMs, 60000);
    }
  }
}

TEST_F(NativeDlnaRepositoryTest, TheStartPositionAllowance) {
  struct Case {
    const char* what;
    QString reported;  // address the renderer reports
    bool changedAddress;
    qint64 position;  // reported 8 s after the load
    bool baseline;
  } cases[] = {
      {"within 5 s of 90 s", kCastTestUrl, false, 94000, true},
      {"too far without a new address", kCastTestUrl, false, 97000, false},
      {"a new address adds the time since the load", kCastTestUrl, true, 102000, true},
      {"but not more", kCastTestUrl, true, 106000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous load's address decides whether this one changed.
    load(c.changedAddress ? QStringLiteral("http://10.0.0.2/other.mp4") : kCastTestUrl);
    channel.report(QStringLiteral("PAUSED_PLAYBACK"), 0, 0);  // no valid progress yet
    const int generation = repository->prepareMedia(QStringLiteral("m"));
    repository->loadPrepared(generation, kCastTestUrl, 90000);
    settle();
    EXPECT_EQ(channel.last(QStringLiteral("seek")).value(QStringLiteral("positionMs")).toLongLong(), 90000);
    tick(7000);
    channel.report(QStringLiteral("PLAYING"), c.position, 600000, c.reported);
    tick(1000);
    channel.report(QStringLiteral("PLAYING"), c.position + 1000, 600000, c.reported);
    tick(1000);
    EXPECT_EQ(session().confirmed, c.baseline);
  }
}

TEST_F(NativeDlnaRepositoryTest, CompletionNeedsAPositionBeforeTheEndWindow) {
  struct Case {
    const char* what;
    qint64 duration;
    std::vector<qint64> positions;
    bool completed;
  } cases[] = {
      {"10 min: 1500 ms window", 600000, {1000, 2000, 598600}, true},
      {"10 min: just before the window", 600000, {1000, 2000, 598400}, false},
      {"1 s: 100 ms window", 1000, {100, 200, 950}, true},
      {"1 s: before the window", 1000, {100, 200, 850}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    channel.report(QStringLiteral("PLAYING"), c.positions.front(), c.duration, kCastTestUrl);
    load();
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
      channel.report(QStringLiteral("PLAYING"), c.positions[i], c.duration, kCastTestUrl);
      tick(i == 0 ? 0 : 1000);
    }
    EXPECT_TRUE(session().confirmed);
    EXPECT_EQ(session().completed, c.completed);
  }

  // A seek straight into the window does not complete.
  channel.report(QStringLiteral("PLAYING"), 1000, 600000, kCastTestUrl);
  load();
  tick(0);
  channel.report(QStringLiteral("PLAYING"), 2000, 600000, kCastTestUrl);
  ASSERT_TRUE(confirmWithin(2));
  repository->seek(599000);
  settle();
  channel.report(QStringLiteral("PLAYING"), 599200, 600000, kCastTestUrl);
  tick(0);
  tick(1000);
  EXPECT_FALSE(session().completed);
  EXPECT_EQ(session().positionMs, 599200);
}

TEST_F(NativeDlnaRepositoryTest, CommandsOnlyOnAConfirmedCastAndNewerThanAnyPoll) {
  channel.report(QStringLiteral("PLAYING"), 1000, 60000, kCastTestUrl);
  load();
  repository->pause();
  repository->seek(1000);
  settle();
  EXPECT_EQ(channel.count(QStringLiteral("pause")) + channel.count(QStringLiteral("seek")), 0)
      << "an unconfirmed cast takes no command";
  tick(0);
  channel.report(QStringLiteral("PLAYING"), 2000, 60000, kCastTestUrl);
  ASSERT_TRUE(confirmWithin(2));

  // Seeks are clamped to the duration.
  repository->seek(90000);
  settle();
  EXPECT_EQ(channel.last(QStringLiteral("seek")).value(QStringLiteral("positionMs")).toLongLong(), 60000);
  EXPECT_EQ(session().positionMs, 60000);

  // A pause while a snapshot runs: that snapshot's answer is dropped.
  channel.holding.insert(QStringLiteral("snapshot"));
  channel.report(QStringLiteral("PLAYING"), 58000, 60000, kCastTestUrl);
  tick(1000);
  ASSERT_EQ(channel.held.size(), 1u);
  repository->pause();
  settle();
  EXPECT_TRUE(session().paused);
  const int before = int(published.size());
  channel.held.front().second->success(QVariantMap{{QStringLiteral("sessionId"), session().sessionId},
                                                   {QStringLiteral("generation"), session().generation},
                                                   {QStringLiteral("transport"), QStringLiteral("PLAYING")},
                                                   {QStringLiteral("positionMs"), 58000},
                                                   {QStringLiteral("durationMs"), 60000},
                                                   {QStringLiteral("uri"), kCastTestUrl}});
  channel.held.clear();
  channel.holding.clear();
  settle();
  EXPECT_EQ(int(published.size()), before);
  EXPECT_TRUE(session().paused);

  // A failed command says so.
  channel.failing.insert(QStringLiteral("resume"));
  repository->resume();
  settle();
  EXPECT_EQ(session().error, QStringLiteral("电视暂未响应，请重试"));
}

TEST_F(NativeDlnaRepositoryTest, AStoppedOrForeignRendererEndsTheCast) {
  struct Case {
    const char* what;
    QString transport;
    QString uri;
    int snapshots;  // after the confirmation, until the cast ends
    QString error;
  } cases[] = {
      {"stopped three times, more than 5 s after the load", QStringLiteral("STOPPED"), kCastTestUrl, 5,
       QStringLiteral("电视已停止播放，点击重试当前集")},
      {"other content three times", QStringLiteral("PLAYING"), QStringLiteral("http://10.0.0.9/ad.mp4"), 3,
       QStringLiteral("电视已切换到其他内容")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    channel.report(QStringLiteral("PLAYING"), 1000, 60000, kCastTestUrl);
    load();
    tick(0);
    channel.report(QStringLiteral("PLAYING"), 2000, 60000, kCastTestUrl);
    ASSERT_TRUE(confirmWithin(2));
    channel.report(c.transport, 2500, 60000, c.uri);
    for (int i = 1; i < c.snapshots; ++i) {
      tick(1000);
      EXPECT_FALSE(session().externalStopped) << i;
    }
    tick(1000);
    EXPECT_TRUE(session().externalStopped);
    EXPECT_TRUE(session().paused);
    EXPECT_EQ(session().error, c.error);
    const int polls = channel.count(QStringLiteral("snapshot"));
    tick(3000);
    EXPECT_EQ(channel.count(QStringLiteral("snapshot")), polls) << "polling ended";
    repository->pause();
    settle();
    EXPECT_EQ(channel.count(QStringLiteral("pause")), 0);
  }
}

TEST_F(NativeDlnaRepositoryTest, StopsJoinAndOutlastASilentRenderer) {
  repository->stop(true);
  settle();
  EXPECT_TRUE(channel.calls.isEmpty()) << "no device: nothing sent";

  channel.report(QStringLiteral("PLAYING"), 1000, 60000, kCastTestUrl);
  load();
  tick(0);
  channel.report(QStringLiteral("PLAYING"), 2000, 60000, kCastTestUrl);
  ASSERT_TRUE(confirmWithin(2));
  const CastSession before = session();
  channel.holding.insert(QStringLiteral("stop"));
  AsyncCompleter<> first;
  AsyncCompleter<> second;
  [](NativeDlnaRepository* r, AsyncCompleter<> done) -> QCoro::Task<void> {
    co_await r->stop(true);
    done.complete();
  }(repository.get(), first);
  [](NativeDlnaRepository* r, AsyncCompleter<> done) -> QCoro::Task<void> {
    co_await r->stop(false);
    done.complete();
  }(repository.get(), second);
  settle();
  EXPECT_EQ(channel.count(QStringLiteral("stop")), 1);
  EXPECT_TRUE(session().loading);
  EXPECT_EQ(session().generation, before.generation + 1);
  tick(11000);
  EXPECT_FALSE(first.isCompleted());
  tick(1000);
  EXPECT_TRUE(first.isCompleted());
  EXPECT_TRUE(second.isCompleted());
  EXPECT_FALSE(session().device);
  EXPECT_EQ(session().sessionId, before.sessionId);
  EXPECT_TRUE(session().resumeLocal);
  EXPECT_EQ(session().positionMs, before.positionMs);
  EXPECT_FALSE(session().loading);
  channel.held.clear();
  settle();

  // Media prepared while a stop runs: the stop publishes nothing at its end.
  load();
  const int polls = channel.count(QStringLiteral("snapshot"));
  AsyncCompleter<> third;
  [](NativeDlnaRepository* r, AsyncCompleter<> done) -> QCoro::Task<void> {
    co_await r->stop(false);
    done.complete();
  }(repository.get(), third);
  settle();
  repository->prepareMedia(QStringLiteral("next"));
  const CastSession prepared = session();
  channel.held.front().second->success();
  channel.held.clear();
  settle();
  EXPECT_TRUE(third.isCompleted());
  EXPECT_EQ(session(), prepared);
  EXPECT_TRUE(session().device);
  EXPECT_EQ(channel.count(QStringLiteral("snapshot")), polls);
}

TEST_F(NativeDlnaRepositoryTest, ReleaseStopsTheSearchEvenWhenNoneRuns) {
  std::vector<CastDiscovery> discoveries;
  QObject::connect(repository.get(), &DlnaRepository::discoveryChanged,
                   [&](const CastDiscovery& d) { discoveries.push_back(d); });
  AsyncCompleter<> done;
  [](NativeDlnaRepository* r, AsyncCompleter<> out) -> QCoro::Task<void> {
    co_await r->release();
    out.complete();
  }(repository.get(), done);
  settle();
  EXPECT_TRUE(done.isCompleted());
  ASSERT_EQ(discoveries.size(), 1u);
  EXPECT_FALSE(discoveries.front().searching);
  EXPECT_EQ(channel.count(QStringLiteral("stopDiscovery")), 1);
  EXPECT_TRUE(channel.last(QStringLiteral("stopDiscovery")).isEmpty());
  EXPECT_EQ(channel.count(QStringLiteral("stop")), 0);
}

TEST_F(NativeDlnaRepositoryTest, TheChannelReadsNothingAsAnEmptyMapAndRefusesOtherReplies) {
  LkCasting casting(&channel.registry);
  EXPECT_TRUE(test::await(casting.invoke(QStringLiteral("pause"))).isEmpty());
  channel.registry.setHandler(LkCasting::channelName(), [](const MethodCall&, std::shared_ptr<MethodReply> reply) {
    reply->success(QStringLiteral("text"));
  });
  EXPECT_THROW(test::await(casting.invoke(QStringLiteral("pause"))), CastingChannelError);
  channel.registry.removeHandler(LkCasting::channelName());
  try {
    test::await(casting.invoke(QStringLiteral("pause")));
    ADD_FAILURE() << "no handler must fail";
  } catch (const CastingChannelError& error) {
    EXPECT_EQ(error.code(), QStringLiteral("notImplemented"));
  }
}

}  // namespace
}  // namespace lk
