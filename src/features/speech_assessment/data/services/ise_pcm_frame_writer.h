#pragma once
// Cuts microphone PCM into evaluation frames of 1280 bytes (40 ms of 16 kHz
// mono 16-bit audio) and hands them to `sendFrame` one at a time, in order,
// no faster than one per 40 ms on the monotonic clock. The first frame goes
// at once; later ones keep a 40 ms grid anchored at it while sending keeps
// up; once sending falls a whole interval behind, the grid restarts 40 ms
// after that send, so a backlog drains at 40 ms per frame, never in a burst.
//
// add() and finish() complete when every frame queued so far has been sent
// (or skipped after cancel()). When `sendFrame` throws, no later frame is
// sent, and that failure is rethrown by every later add() and finish().
#include "platform/time/clock.h"

#include <QByteArray>
#include <QCoroTask>

#include <functional>
#include <memory>

namespace lk {

class IsePcmFrameWriter {
 public:
  static constexpr int kFrameBytes = 1280;
  static constexpr int kFrameIntervalMs = 40;

  using SendFrame = std::function<void(const QByteArray& frame)>;

  explicit IsePcmFrameWriter(SendFrame sendFrame, Clock& clock = Clock::shared());
  ~IsePcmFrameWriter();
  IsePcmFrameWriter(const IsePcmFrameWriter&) = delete;
  IsePcmFrameWriter& operator=(const IsePcmFrameWriter&) = delete;

  QCoro::Task<void> add(QByteArray chunk);
  // Queues the partly filled frame (it may be shorter) and closes the input.
  QCoro::Task<void> finish();
  // Nothing more is sent; frames still queued are skipped, and a frame
  // waiting for its time is not sent when it wakes.
  void cancel();

  struct State;

 private:
  void enqueue(QByteArray frame);
  QCoro::Task<void> queuedSent();

  std::shared_ptr<State> state_;
  QByteArray buffer_;
  int filled_ = 0;
  bool finished_ = false;
};

}  // namespace lk
