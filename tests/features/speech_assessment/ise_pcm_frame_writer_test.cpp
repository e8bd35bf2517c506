// The frame pacer on a driven clock: frame cutting, the 40 ms grid and how it
// restarts after a late send, cancel, and a failing send.
#include "features/speech_assessment/data/services/ise_pcm_frame_writer.h"

#include "tests/support/test_helpers.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace lk {
namespace {

class IsePcmFrameWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::setShared(&clock); }
  void TearDown() override {
    writer.reset();
    spin();
    Clock::setShared(nullptr);
  }
  static void spin() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  void make(std::function<void(const QByteArray&)> extra = {}) {
    writer = std::make_unique<IsePcmFrameWriter>(
        [this, extra](const QByteArray& frame) {
          if (extra) extra(frame);
          sent.push_back({clock.elapsed(), frame.size()});
        },
        clock);
  }
  // Runs the clock forward in 1 ms steps, letting resumed coroutines run.
  void run(qint64 ms) {
    for (qint64 i = 0; i < ms; ++i) {
      clock.advance(1);
      spin();
    }
  }
  // Starts `task` and reports when it has finished (and whether it threw).
  struct Watch {
    bool done = false;
    bool failed = false;
  };
  std::shared_ptr<Watch> watch(QCoro::Task<void> task) {
    auto w = std::make_shared<Watch>();
    [](QCoro::Task<void> t, std::shared_ptr<Watch> out) -> QCoro::Task<void> {
      try {
        co_await std::move(t);
      } catch (...) {
        out->failed = true;
      }
      out->done = true;
    }(std::move(task), w);
    spin();
    return w;
  }

  ManualClock clock;
  std::unique_ptr<IsePcmFrameWriter> writer;
  std::vector<std::pair<qint64, qsizetype>> sent;  // (time, size)
};

TEST_F(IsePcmFrameWriterTest, ChunksAreCutIntoWholeFramesAndTheRestGoesLast) {
  make();
  watch(writer->add(QByteArray(3000, 'a')));
  run(100);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], std::make_pair(qint64(0), qsizetype(1280)));
  EXPECT_EQ(sent[1], std::make_pair(qint64(40), qsizetype(1280)));
  auto finished = watch(writer->finish());
  run(40);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[2].second, 440);
  EXPECT_TRUE(finished->done && !finished->failed);
  // Finished: nothing more is taken, a second finish queues nothing.
  watch(writer->add(QByteArray(5000, 'b')));
  watch(writer->finish());
  run(200);
  EXPECT_EQ(sent.size(), 3u);
}

TEST_F(IsePcmFrameWriterTest, SmallChunksFillAFrameAtTheThirteenth) {
  make();
  for (int i = 0; i < 12; ++i) watch(writer->add(QByteArray(100, 'a')));
  EXPECT_TRUE(sent.empty());
  watch(writer->add(QByteArray(100, 'a')));
  ASSERT_EQ(sent.size(), 1u);
  watch(writer->finish());
  run(40);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].second, 20);
}

TEST_F(IsePcmFrameWriterTest, QueuedFramesKeepTheGridAndAddWaitsForThem) {
  make();
  clock.advance(1000);
  auto added = watch(writer->add(QByteArray(10 * 1280, 'a')));
  run(359);
  EXPECT_FALSE(added->done);  // real time: the producer is held back
  run(1);
  ASSERT_EQ(sent.size(), 10u);
  for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i].first, 1000 + 40 * qint64(i)) << i;
  spin();
  EXPECT_TRUE(added->done);
}

TEST_F(IsePcmFrameWriterTest, ALateFrameGoesAtOnceAndTheGridRestartsOnlyAfterAWholeInterval) {
  make();
  watch(writer->add(QByteArray(1280, 'a')));  // sent at 0, next due 40
  run(50);
  watch(writer->add(QByteArray(1280, 'a')));  // 10 ms late: at once, the grid stays (next due 80)
  watch(writer->add(QByteArray(1280, 'a')));
  run(30);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1].first, 50);
  EXPECT_EQ(sent[2].first, 80);
  run(100);  // the producer stalls: 140 ms since the grid's 120
  watch(writer->add(QByteArray(1280, 'a')));  // 60 ms late: at once, the grid restarts
  watch(writer->add(QByteArray(1280, 'a')));
  run(40);
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[3].first, 180);
  EXPECT_EQ(sent[4].first, 220);
}

TEST_F(IsePcmFrameWriterTest, CancelWhileAFrameWaitsSendsNothingMoreAndCompletes) {
  make();
  auto added = watch(writer->add(QByteArray(3 * 1280, 'a')));
  run(10);
  writer->cancel();
  run(200);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_TRUE(added->done);
  EXPECT_FALSE(added->failed);
}

TEST_F(IsePcmFrameWriterTest, AFailedSendStopsTheChainAndEveryLaterCallFails) {
  int calls = 0;
  make([&calls](const QByteArray&) {
    if (++calls == 3) throw std::runtime_error("ISE WebSocket 未连接");
  });
  auto added = watch(writer->add(QByteArray(6 * 1280, 'a')));
  run(300);
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(added->done && added->failed);
  auto later = watch(writer->add(QByteArray(1280, 'a')));
  auto finished = watch(writer->finish());
  run(100);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(later->failed);
  EXPECT_TRUE(finished->failed);
}

}  // namespace
}  // namespace lk
