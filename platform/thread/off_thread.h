#pragma once
// Runs a piece of CPU work on the global thread pool while the awaiting
// coroutine's thread (the UI thread) goes on serving its events. The work
// must touch nothing the UI thread owns: give it copies. What it throws is
// rethrown to the awaiting coroutine.
#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace lk {

template <typename Work, typename Result = std::invoke_result_t<Work&>>
QCoro::Task<Result> runOffThread(Work work) {
  struct Outcome {
    std::optional<Result> value;
    std::exception_ptr error;
  };
  // Shared with the pool thread: the awaiting coroutine may be gone when the work ends.
  auto outcome = std::make_shared<Outcome>();
  auto promise = std::make_shared<QPromise<void>>();
  QFuture<void> done = promise->future();
  promise->start();
  QThreadPool::globalInstance()->start([outcome, promise, work = std::move(work)]() mutable {
    try {
      outcome->value.emplace(work());
    } catch (...) {
      outcome->error = std::current_exception();
    }
    promise->finish();
  });
  co_await done;
  if (outcome->error) std::rethrow_exception(outcome->error);
  Result result = std::move(*outcome->value);
  co_return result;
}

}  // namespace lk
