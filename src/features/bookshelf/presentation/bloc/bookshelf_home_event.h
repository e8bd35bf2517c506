#pragma once
// Events of BookshelfHomeBloc.
#include <QString>
#include <QTimer>

#include <coroutine>
#include <memory>
#include <variant>
#include <vector>

namespace lk {

// Completed once when the handling of a load event has ended, also on failure;
// failed when the controller closed first. Awaiting gives true unless failed.
// Awaiters are resumed from the event loop, never from inside the handler.
class BookshelfHomeLoadCompletion {
 public:
  bool isCompleted() const { return state_->done; }
  void complete(bool succeeded = true) {
    if (state_->done) return;
    state_->done = true;
    state_->succeeded = succeeded;
    for (const std::coroutine_handle<> waiter : std::exchange(state_->waiters, {})) {
      QTimer::singleShot(0, [waiter] { waiter.resume(); });
    }
  }

  auto operator co_await() const {
    struct Awaiter {
      std::shared_ptr<State> state;
      bool await_ready() const noexcept { return state->done; }
      void await_suspend(std::coroutine_handle<> waiter) { state->waiters.push_back(waiter); }
      bool await_resume() const noexcept { return state->succeeded; }
    };
    return Awaiter{state_};
  }

 private:
  struct State {
    bool done = false;
    bool succeeded = true;
    std::vector<std::coroutine_handle<>> waiters;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

struct BookshelfHomeLoadEvent {
  // The sign-in changed: start from an empty state, dropping what is shown.
  bool sessionChanged = false;
  // Run the recovery service before loading.
  bool recover = false;
  std::shared_ptr<BookshelfHomeLoadCompletion> completer;
  bool operator==(const BookshelfHomeLoadEvent&) const = default;
};

struct BookshelfHomeRetrySectionEvent {
  QString sectionKey;
  bool operator==(const BookshelfHomeRetrySectionEvent&) const = default;
};

// Reloads the sections whose data source is the user's shelf.
struct BookshelfHomeRefreshShelfEvent {
  bool operator==(const BookshelfHomeRefreshShelfEvent&) const = default;
};

using BookshelfHomeEvent =
    std::variant<BookshelfHomeLoadEvent, BookshelfHomeRetrySectionEvent, BookshelfHomeRefreshShelfEvent>;

}  // namespace lk
