#include "features/speech_assessment/data/services/ise_pcm_frame_writer.h"

#include <QTimer>

#include <algorithm>
#include <coroutine>
#include <cstring>
#include <deque>
#include <exception>
#include <optional>
#include <vector>

namespace lk {

struct IsePcmFrameWriter::State {
  SendFrame sendFrame;
  Clock* clock = nullptr;
  std::deque<QByteArray> queue;
  qint64 enqueued = 0;   // frames queued so far
  qint64 processed = 0;  // frames sent or skipped
  std::optional<qint64> nextDue;
  bool cancelled = false;
  bool pumping = false;
  std::exception_ptr error;
  struct Waiter {
    qint64 target;
    std::coroutine_handle<> handle;
  };
  std::vector<Waiter> waiters;

  bool satisfied(qint64 target) const { return error || processed >= target; }

  void wakeSatisfied() {
    std::vector<Waiter> still;
    for (const Waiter& waiter : waiters) {
      if (satisfied(waiter.target)) {
        const std::coroutine_handle<> handle = waiter.handle;
        QTimer::singleShot(0, [handle] { handle.resume(); });
      } else {
        still.push_back(waiter);
      }
    }
    waiters = std::move(still);
  }
};

namespace {

// Runs the frame steps one after another until the queue is empty. Holds the
// state, so it may outlive the writer.
QCoro::Task<void> pumpIseFrames(std::shared_ptr<IsePcmFrameWriter::State> s) {
  s->pumping = true;
  while (!s->queue.empty() && !s->error) {
    const QByteArray frame = std::move(s->queue.front());
    s->queue.pop_front();
    if (!s->cancelled) {
      const qint64 due = s->nextDue.value_or(s->clock->elapsed());
      const qint64 wait = due - s->clock->elapsed();
      if (wait > 0) co_await s->clock->sleep(static_cast<int>(wait));
      if (!s->cancelled) {
        try {
          s->sendFrame(frame);
          const qint64 after = s->clock->elapsed();
          s->nextDue = due + IsePcmFrameWriter::kFrameIntervalMs <= after
                           ? after + IsePcmFrameWriter::kFrameIntervalMs
                           : due + IsePcmFrameWriter::kFrameIntervalMs;
        } catch (...) {
          s->error = std::current_exception();
        }
      }
    }
    if (!s->error) ++s->processed;
    s->wakeSatisfied();
  }
  s->queue.clear();
  s->pumping = false;
  s->wakeSatisfied();
}

}  // namespace

IsePcmFrameWriter::IsePcmFrameWriter(SendFrame sendFrame, Clock& clock)
    : state_(std::make_shared<State>()), buffer_(kFrameBytes, Qt::Uninitialized) {
  state_->sendFrame = std::move(sendFrame);
  state_->clock = &clock;
}

IsePcmFrameWriter::~IsePcmFrameWriter() { cancel(); }

QCoro::Task<void> IsePcmFrameWriter::add(QByteArray chunk) {
  if (!finished_) {
    qsizetype copied = 0;
    while (copied < chunk.size()) {
      const qsizetype take = std::min<qsizetype>(kFrameBytes - filled_, chunk.size() - copied);
      std::memcpy(buffer_.data() + filled_, chunk.constData() + copied, static_cast<size_t>(take));
      filled_ += static_cast<int>(take);
      copied += take;
      if (filled_ == kFrameBytes) {
        enqueue(std::exchange(buffer_, QByteArray(kFrameBytes, Qt::Uninitialized)));
        filled_ = 0;
      }
    }
  }
  return queuedSent();
}

QCoro::Task<void> IsePcmFrameWriter::finish() {
  if (!finished_ && filled_ > 0) enqueue(buffer_.left(filled_));
  filled_ = 0;
  finished_ = true;
  return queuedSent();
}

void IsePcmFrameWriter::cancel() {
  state_->cancelled = true;
  finished_ = true;
}

void IsePcmFrameWriter::enqueue(QByteArray frame) {
  if (state_->error) return;  // the chain has failed: nothing more runs
  state_->queue.push_back(std::move(frame));
  ++state_->enqueued;
  if (!state_->pumping) pumpIseFrames(state_);
}

QCoro::Task<void> IsePcmFrameWriter::queuedSent() {
  const std::shared_ptr<State> s = state_;
  const qint64 target = s->enqueued;
  struct Awaiter {
    std::shared_ptr<State> state;
    qint64 target;
    bool await_ready() const { return state->satisfied(target); }
    void await_suspend(std::coroutine_handle<> handle) { state->waiters.push_back({target, handle}); }
    void await_resume() const {}
  };
  Awaiter awaiter{s, target};  // named: g++ 12 may destroy a braced temporary of co_await twice
  co_await awaiter;
  if (s->error) std::rethrow_exception(s->error);
}

}  // namespace lk
