#include "platform/bloc/bloc.h"
#include "platform/time/clock.h"

#include <gtest/gtest.h>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <string>
#include <vector>

namespace lk {
namespace {

// ---- a probe Bloc: work events that wait on the driven clock ----

struct WorkEvent {
  int id = 0;
  int ms = 0;
  bool operator==(const WorkEvent&) const = default;
};
struct SetEvent {
  int value = 0;
  bool operator==(const SetEvent&) const = default;
};
using ProbeEvent = std::variant<WorkEvent, SetEvent>;

struct ProbeState {
  int value = 0;
  bool operator==(const ProbeState&) const = default;
};

class ProbeBloc : public Bloc<ProbeEvent, ProbeState> {
 public:
  ProbeBloc(Clock& clock, EventTransformer mode, std::vector<std::string>& trace)
      : Bloc(ProbeState{}), clock_(clock), trace_(trace) {
    on<WorkEvent>(&ProbeBloc::onWork, mode);
    on<SetEvent>([this](const SetEvent& e, Emitter<ProbeState>& emitter) -> QCoro::Task<> {
      emitter(ProbeState{e.value});
      co_return;
    });
  }

  std::vector<std::pair<int, int>> changes;  // (previous, next) seen by the hook
  std::function<void(Emitter<ProbeState>)> keepEmitter;

 protected:
  void onStateChanged(const ProbeState& previous, const ProbeState& next) override {
    changes.emplace_back(previous.value, next.value);
  }

 private:
  QCoro::Task<> onWork(const WorkEvent& e, Emitter<ProbeState>& emitter) {
    trace_.push_back("start " + std::to_string(e.id));
    if (keepEmitter) keepEmitter(emitter);
    co_await clock_.sleep(e.ms);
    if (emitter.isDone()) {
      // Only the trace, which the test owns, may be touched here.
      co_return;
    }
    trace_.push_back("end " + std::to_string(e.id));
    emitter(ProbeState{e.id});
  }

  Clock& clock_;
  std::vector<std::string>& trace_;
};

struct TransformerCase {
  const char* name;
  EventTransformer mode;
  std::vector<std::string> trace;
  int finalValue;
};

void PrintTo(const TransformerCase& c, std::ostream* os) { *os << c.name; }

class BlocTransformerTest : public ::testing::TestWithParam<TransformerCase> {};

// Event 1 waits 100 ms, event 2 (added at once) waits 50 ms.
TEST_P(BlocTransformerTest, SchedulesEventsOfOneType) {
  const auto& c = GetParam();
  ManualClock clock;
  std::vector<std::string> trace;
  ProbeBloc bloc(clock, c.mode, trace);
  bloc.add(WorkEvent{1, 100});
  bloc.add(WorkEvent{2, 50});
  clock.advance(300);
  EXPECT_EQ(trace, c.trace);
  EXPECT_EQ(bloc.state().value, c.finalValue);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BlocTransformerTest,
    ::testing::Values(
        TransformerCase{"concurrent", EventTransformer::Concurrent, {"start 1", "start 2", "end 2", "end 1"}, 1},
        TransformerCase{"sequential", EventTransformer::Sequential, {"start 1", "end 1", "start 2", "end 2"}, 2},
        TransformerCase{"droppable", EventTransformer::Droppable, {"start 1", "end 1"}, 1},
        TransformerCase{"restartable", EventTransformer::Restartable, {"start 1", "start 2", "end 2"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlocTest, SequentialWaitsOnlyForItsOwnType) {
  ManualClock clock;
  std::vector<std::string> trace;
  ProbeBloc bloc(clock, EventTransformer::Sequential, trace);
  bloc.add(WorkEvent{1, 100});
  bloc.add(WorkEvent{2, 100});
  bloc.add(SetEvent{7});  // another type: runs at once
  EXPECT_EQ(bloc.state().value, 7);
  clock.advance(100);
  EXPECT_EQ(bloc.state().value, 1);
  clock.advance(100);
  EXPECT_EQ(bloc.state().value, 2);
}

TEST(BlocTest, EqualStateNotifiesNobody) {
  ManualClock clock;
  std::vector<std::string> trace;
  ProbeBloc bloc(clock, EventTransformer::Concurrent, trace);
  bloc.add(SetEvent{0});
  EXPECT_TRUE(bloc.changes.empty());
  bloc.add(SetEvent{3});
  bloc.add(SetEvent{3});
  bloc.add(SetEvent{4});
  EXPECT_EQ(bloc.changes, (std::vector<std::pair<int, int>>{{0, 3}, {3, 4}}));
}

TEST(BlocTest, EmitsAfterCloseAreIgnored) {
  ManualClock clock;
  std::vector<std::string> trace;
  ProbeBloc bloc(clock, EventTransformer::Sequential, trace);
  bloc.add(WorkEvent{1, 100});
  bloc.add(WorkEvent{2, 100});  // queued
  bloc.close();
  bloc.close();  // idempotent
  EXPECT_TRUE(bloc.isClosed());
  bloc.add(SetEvent{9});  // ignored with a warning
  clock.advance(500);
  EXPECT_EQ(trace, (std::vector<std::string>{"start 1"}));
  EXPECT_EQ(bloc.state().value, 0);
  EXPECT_TRUE(bloc.changes.empty());
}

TEST(BlocTest, EmitsAfterTheHandlerEndedAreIgnored) {
  ManualClock clock;
  std::vector<std::string> trace;
  ProbeBloc bloc(clock, EventTransformer::Concurrent, trace);
  std::optional<Emitter<ProbeState>> kept;
  bloc.keepEmitter = [&](Emitter<ProbeState> emitter) { kept.emplace(emitter); };
  bloc.add(WorkEvent{1, 10});
  ASSERT_TRUE(kept.has_value());
  EXPECT_FALSE(kept->isDone());
  clock.advance(10);
  EXPECT_EQ(bloc.state().value, 1);
  EXPECT_TRUE(kept->isDone());
  (*kept)(ProbeState{42});
  EXPECT_EQ(bloc.state().value, 1);
}

TEST(BlocTest, DestroyingTheBlocWithSuspendedHandlersIsSafe) {
  ManualClock clock;
  std::vector<std::string> trace;
  std::optional<Emitter<ProbeState>> kept;
  {
    ProbeBloc bloc(clock, EventTransformer::Sequential, trace);
    bloc.keepEmitter = [&](Emitter<ProbeState> emitter) { kept.emplace(emitter); };
    bloc.add(WorkEvent{1, 100});
    bloc.add(WorkEvent{2, 100});
  }
  clock.advance(500);  // the suspended handler resumes after its Bloc is gone
  EXPECT_EQ(trace, (std::vector<std::string>{"start 1"}));
  ASSERT_TRUE(kept.has_value());
  EXPECT_TRUE(kept->isDone());
  (*kept)(ProbeState{5});  // a no-op, not a use after free
}

// A handler that throws ends its handling; the Bloc and the queue go on.
TEST(BlocTest, AFailingHandlerDoesNotStallTheQueue) {
  struct Fail {
    bool operator==(const Fail&) const = default;
  };
  struct FailingBloc : Bloc<std::variant<Fail, SetEvent>, ProbeState> {
    FailingBloc() : Bloc(ProbeState{}) {
      on<Fail>(
          [](const Fail&, Emitter<ProbeState>&) -> QCoro::Task<> {
            throw std::runtime_error("boom");
            co_return;
          },
          EventTransformer::Sequential);
      on<SetEvent>([](const SetEvent& e, Emitter<ProbeState>& emitter) -> QCoro::Task<> {
        emitter(ProbeState{e.value});
        co_return;
      });
    }
  } bloc;
  bloc.add(Fail{});
  bloc.add(Fail{});
  bloc.add(SetEvent{1});
  EXPECT_EQ(bloc.state().value, 1);
}

// ---- the QObject facade a feature puts in front of its Bloc ----

struct CounterIncrementEvent {
  int by = 1;
  bool operator==(const CounterIncrementEvent&) const = default;
};
using CounterEvent = std::variant<CounterIncrementEvent>;
struct CounterState {
  int count = 0;
  int limitRevision = 0;  // a one-shot effect: raised each time the limit is reached
  bool operator==(const CounterState&) const = default;
};

class CounterBloc : public QObject, public Bloc<CounterEvent, CounterState> {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  explicit CounterBloc(QObject* parent = nullptr) : QObject(parent), Bloc(CounterState{}) {
    on<CounterIncrementEvent>(&CounterBloc::onIncrement);
  }
  int count() const { return state().count; }
  Q_INVOKABLE void increment(int by) { add(CounterIncrementEvent{by}); }

 signals:
  void countChanged();
  void limitReached();

 protected:
  void onStateChanged(const CounterState& previous, const CounterState& next) override {
    if (previous.count != next.count) emit countChanged();
    if (previous.limitRevision != next.limitRevision) emit limitReached();
  }

 private:
  QCoro::Task<> onIncrement(const CounterIncrementEvent& e, Emitter<CounterState>& emitter) {
    CounterState next = state();
    next.count = std::min(next.count + e.by, 3);
    if (next.count == 3 && state().count + e.by >= 3) ++next.limitRevision;
    emitter(next);
    co_return;
  }
};

TEST(BlocTest, QmlReadsTheFacadeAndSendsEvents) {
  QQmlEngine engine;
  CounterBloc counter;
  engine.rootContext()->setContextProperty("counter", &counter);
  QQmlComponent component(&engine);
  component.setData(R"(
    import QtQml
    QtObject {
      property int shown: counter.count
      property int limits: 0
      property Connections c: Connections { target: counter; function onLimitReached() { limits++ } }
      function tap(n) { counter.increment(n) }
    })",
                    QUrl());
  std::unique_ptr<QObject> view(component.create());
  ASSERT_TRUE(view) << component.errorString().toStdString();
  QMetaObject::invokeMethod(view.get(), "tap", Q_ARG(QVariant, 2));
  EXPECT_EQ(view->property("shown").toInt(), 2);
  EXPECT_EQ(view->property("limits").toInt(), 0);
  QMetaObject::invokeMethod(view.get(), "tap", Q_ARG(QVariant, 5));
  EXPECT_EQ(view->property("shown").toInt(), 3);
  EXPECT_EQ(view->property("limits").toInt(), 1);
}

}  // namespace
}  // namespace lk

#include "bloc_test.moc"
