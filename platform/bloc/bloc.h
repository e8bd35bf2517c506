#pragma once
// Bloc: the base of every state controller. Events go in through add(), each
// event type has exactly one handler (a coroutine), handlers write new states
// through their Emitter, and the view hears about every real change through
// onStateChanged().
//
//   struct CounterIncrementEvent { int by = 1; bool operator==(const CounterIncrementEvent&) const = default; };
//   struct CounterResetEvent { bool operator==(const CounterResetEvent&) const = default; };
//   using CounterEvent = std::variant<CounterIncrementEvent, CounterResetEvent>;
//   struct CounterState { int count = 0; bool operator==(const CounterState&) const = default; };
//
//   class CounterBloc : public QObject, public lk::Bloc<CounterEvent, CounterState> {
//     ...
//     CounterBloc() : Bloc(CounterState{}) {
//       on<CounterIncrementEvent>(&CounterBloc::onIncrement);
//       on<CounterResetEvent>(&CounterBloc::onReset, EventTransformer::Sequential);
//     }
//     QCoro::Task<> onIncrement(const CounterIncrementEvent& e, Emitter<CounterState>& emitter) {
//       co_await repository_->save(...);
//       if (emitter.isDone()) co_return;           // closed or destroyed meanwhile: touch nothing
//       emitter(CounterState{state().count + e.by});
//     }
//   };
//
// Events: the family of a Bloc's events is one std::variant of value types;
// add() takes any alternative (it converts to the variant) and on<E>() takes
// the alternative it handles. A handler is called with the event and an
// Emitter that belongs to that one handling.
//
// Rules every handler keeps (all code runs on the UI thread):
// - After every co_await, first test emitter.isDone(): it is true once the
//   handling is over (restarted), the Bloc closed, or the Bloc was destroyed.
//   Only when it is false may the handler touch its Bloc again. The base
//   itself never touches a Bloc after it was destroyed: suspended handlers
//   keep only a shared record alive, never the Bloc.
// - Emitting a state equal to the current one notifies nobody.
// - close() is idempotent; running handlers may finish but their emits are
//   ignored; add() after close() is ignored with a warning. Destroying a Bloc
//   closes it.
#include <QCoroTask>
#include <QDebug>

#include <array>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace lk {

// How the events of one type are scheduled against each other (events of
// different types never wait for each other).
enum class EventTransformer {
  Concurrent,   // every event starts its handler at once (the default)
  Sequential,   // one handling at a time; later events wait in order
  Droppable,    // an event that arrives while one is being handled is dropped
  Restartable,  // a new event starts at once and ends the running handling's emitter
};

namespace detail {

template <typename State>
struct EmitTarget {
  bool closed = false;
  std::function<void(State)> apply;  // set by the live Bloc; never called once closed
};

struct Handling {
  bool done = false;
};

template <typename T, typename Variant>
struct VariantIndex;

template <typename T, typename... Ts>
struct VariantIndex<T, std::variant<Ts...>> {
  static constexpr std::size_t count = (std::size_t{std::is_same_v<T, Ts>} + ... + 0);
  static constexpr std::size_t value = [] {
    constexpr bool matches[] = {std::is_same_v<T, Ts>...};
    for (std::size_t i = 0; i < sizeof...(Ts); ++i)
      if (matches[i]) return i;
    return sizeof...(Ts);
  }();
};

}  // namespace detail

// The emitter of one handling. A handle: copies (e.g. captured by a callback
// that outlives the handler) stay safe to call also after the handling ended
// or the Bloc is gone, but only write while the handling is live.
template <typename State>
class Emitter {
 public:
  Emitter(std::shared_ptr<detail::EmitTarget<State>> target, std::shared_ptr<detail::Handling> handling)
      : target_(std::move(target)), handling_(std::move(handling)) {}

  // Writes the next state (named call operator: Qt reserves the word "emit").
  void operator()(State next) const {
    if (isDone()) return;
    target_->apply(std::move(next));
  }
  // True once the handling ended, was replaced by a restart, or the Bloc closed.
  bool isDone() const { return handling_->done || target_->closed || !target_->apply; }

 private:
  std::shared_ptr<detail::EmitTarget<State>> target_;
  std::shared_ptr<detail::Handling> handling_;
};

template <typename Event, typename State>
class Bloc {
 public:
  using EventType = Event;
  using StateType = State;
  template <typename E>
  using Handler = std::function<QCoro::Task<>(const E&, Emitter<State>&)>;

  explicit Bloc(State initial) : state_(std::move(initial)), core_(std::make_shared<Core>()) {
    // Taken by reference: moved into a by-value parameter, a state variant made g++ 12 (-O2) warn
    // that its strings may be uninitialised.
    core_->apply = [this](State&& next) { applyState(std::move(next)); };
  }
  virtual ~Bloc() {
    close();
    core_->apply = nullptr;
  }
  Bloc(const Bloc&) = delete;
  Bloc& operator=(const Bloc&) = delete;

  const State& state() const { return state_; }
  bool isClosed() const { return core_->closed; }

  void add(Event event) {
    if (core_->closed) {
      qWarning("bloc: an event was added after close and is ignored");
      return;
    }
    const std::size_t index = event.index();
    Slot& slot = core_->entries[index];
    if (!slot.handler) {
      qWarning("bloc: no handler is registered for event type %zu; the event is ignored", index);
      return;
    }
    switch (slot.mode) {
      case EventTransformer::Droppable:
        if (slot.running > 0) return;
        break;
      case EventTransformer::Sequential:
        if (slot.running > 0) {
          slot.queue.push_back(std::move(event));
          return;
        }
        break;
      case EventTransformer::Concurrent:
      case EventTransformer::Restartable:
        break;
    }
    start(core_, index, std::move(event));
  }

  void close() {
    if (core_->closed) return;
    core_->closed = true;
    for (Slot& slot : core_->entries) {
      slot.queue.clear();
      if (slot.latest) slot.latest->done = true;
    }
  }

 protected:
  // Registers the one handler of events of type E. Registering a second
  // handler for the same type is a programming error.
  template <typename E>
  void on(Handler<E> handler, EventTransformer mode = EventTransformer::Concurrent) {
    using Index = detail::VariantIndex<E, Event>;
    static_assert(Index::count == 1, "the event type must be exactly one alternative of the Bloc's event variant");
    Slot& slot = core_->entries[Index::value];
    if (slot.handler) {
      qFatal("bloc: a second handler was registered for one event type");
    }
    slot.mode = mode;
    slot.handler = [h = std::move(handler)](const Event& event, Emitter<State>& emitter) {
      return h(std::get<E>(event), emitter);
    };
  }

  // Member-function form: on<E>(&MyBloc::onSomething). The handler may only
  // use `this` while its emitter is not done (see the rules above).
  template <typename E, typename Self>
  void on(QCoro::Task<> (Self::*method)(const E&, Emitter<State>&),
          EventTransformer mode = EventTransformer::Concurrent) {
    static_assert(std::is_base_of_v<Bloc, Self>);
    Self* self = static_cast<Self*>(this);
    on<E>(
        Handler<E>([self, method](const E& event, Emitter<State>& emitter) { return (self->*method)(event, emitter); }),
        mode);
  }

  // Called after every change of the state (never for an equal state, never
  // after close). A QObject facade emits its NOTIFY signals here.
  virtual void onStateChanged(const State& previous, const State& next) {
    (void)previous;
    (void)next;
  }

 private:
  struct Slot {
    std::function<QCoro::Task<>(const Event&, Emitter<State>&)> handler;
    EventTransformer mode = EventTransformer::Concurrent;
    int running = 0;
    std::deque<Event> queue;                   // Sequential only
    std::shared_ptr<detail::Handling> latest;  // the newest running handling
  };
  struct Core : detail::EmitTarget<State> {
    std::array<Slot, std::variant_size_v<Event>> entries;
  };

  void applyState(State next) {
    if (next == state_) return;
    State previous = std::exchange(state_, std::move(next));
    // A copy: the hook may add events whose handlers emit again at once.
    const State current = state_;
    onStateChanged(previous, current);
  }

  static void start(const std::shared_ptr<Core>& core, std::size_t index, Event event) {
    Slot& slot = core->entries[index];
    auto handling = std::make_shared<detail::Handling>();
    if (slot.mode == EventTransformer::Restartable && slot.latest) slot.latest->done = true;
    slot.latest = handling;
    ++slot.running;
    run(core, index, std::move(event), std::move(handling));  // the task runs on by itself
  }

  // Owns everything a handling needs (handler, event, emitter) for as long as
  // it runs, and touches only the shared core afterwards.
  static QCoro::Task<> run(std::shared_ptr<Core> core, std::size_t index, Event event,
                           std::shared_ptr<detail::Handling> handling) {
    auto handler = core->entries[index].handler;
    Emitter<State> emitter(core, handling);
    try {
      co_await handler(event, emitter);
    } catch (const std::exception& e) {
      qWarning("bloc: an event handler failed: %s", e.what());
    } catch (...) {
      qWarning("bloc: an event handler failed");
    }
    handling->done = true;
    Slot& slot = core->entries[index];
    --slot.running;
    if (slot.latest == handling) slot.latest.reset();
    if (slot.mode == EventTransformer::Sequential && !slot.queue.empty() && !core->closed) {
      Event next = std::move(slot.queue.front());
      slot.queue.pop_front();
      start(core, index, std::move(next));
    }
  }

  State state_;
  std::shared_ptr<Core> core_;
};

}  // namespace lk
