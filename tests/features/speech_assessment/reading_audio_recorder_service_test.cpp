// The microphone service over the test microphone on a driven clock: the
// device check, the first chunk, silence, a stop that wins over a start, and
// replacing an instance that failed.
#include "features/speech_assessment/data/services/reading_audio_recorder_service.h"

#include "tests/support/wav_replay_microphone.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace lk {
namespace {

class ReadingAudioRecorderServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::setShared(&clock); }
  void TearDown() override {
    service.reset();
    spin();
    Clock::setShared(nullptr);
  }
  static void spin() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  void run(qint64 ms, qint64 step = 10) {
    for (qint64 t = 0; t < ms; t += step) {
      clock.advance(step);
      spin();
    }
  }
  void make(test::WavReplayScript script) {
    service = std::make_unique<ReadingAudioRecorderService>(
        [this, script] {
          auto mic = std::make_unique<test::WavReplayMicrophone>(script, clock);
          made.push_back(mic->stats());
          return std::unique_ptr<MicrophoneRecorder>(std::move(mic));
        },
        clock);
    QObject::connect(&service->pcmStream(), &PcmBroadcast::chunk, &service->pcmStream(),
                     [this](const QByteArray& pcm) { received.append(pcm); });
    QObject::connect(&service->pcmStream(), &PcmBroadcast::failed, &service->pcmStream(),
                     [this](const QString& message) { failures << message; });
  }
  struct Outcome {
    bool done = false;
    QString error;  // empty when it completed normally
  };
  template <typename T>
  std::shared_ptr<Outcome> watch(QCoro::Task<T> task) {
    auto out = std::make_shared<Outcome>();
    [](QCoro::Task<T> t, std::shared_ptr<Outcome> o) -> QCoro::Task<void> {
      try {
        co_await std::move(t);
      } catch (const std::exception& e) {
        o->error = QString::fromUtf8(e.what());
      }
      o->done = true;
    }(std::move(task), out);
    spin();
    return out;
  }

  ManualClock clock;
  std::unique_ptr<ReadingAudioRecorderService> service;
  std::vector<std::shared_ptr<test::WavReplayStats>> made;  // one per instance the service made
  QByteArray received;
  QStringList failures;
};

TEST_F(ReadingAudioRecorderServiceTest, TheDeviceCheckNamesTheProblem) {
  test::WavReplayScript none;
  none.noDevices = true;
  make(none);
  auto check = watch(service->requestMicrophonePermission());
  EXPECT_TRUE(check->done);
  EXPECT_EQ(check->error, SpeechMicrophoneException::noMicrophone().message());
  make({});
  EXPECT_EQ(watch(service->requestMicrophonePermission())->error, QString());
  watch(service->dispose());
  auto afterDispose = watch(service->requestMicrophonePermission());
  EXPECT_TRUE(afterDispose->done && afterDispose->error.isEmpty());
  EXPECT_EQ(watch(service->start())->error, "录音服务已释放");
  EXPECT_TRUE(watch(service->dispose())->done);  // a second dispose does nothing
}

TEST_F(ReadingAudioRecorderServiceTest, StartEndsAtTheFirstChunkAndChunksFlowUntilStop) {
  test::WavReplayScript script;
  script.pcm = QByteArray(32000, '\x05');
  make(script);
  auto started = watch(service->start());
  EXPECT_FALSE(started->done);
  run(20);
  EXPECT_TRUE(started->done);
  EXPECT_EQ(started->error, QString());
  run(200);
  EXPECT_EQ(received.size(), 11 * 640);
  watch(service->stop());
  run(200);
  EXPECT_EQ(received.size(), 11 * 640);
  EXPECT_TRUE(failures.isEmpty());
}

TEST_F(ReadingAudioRecorderServiceTest, OnlyEmptyChunksFailTheStartAfterThreeSecondsAndTheNextStartUsesANewInstance) {
  test::WavReplayScript script;
  script.emptyChunksOnly = true;
  make(script);
  auto started = watch(service->start());
  run(2990);
  EXPECT_FALSE(started->done);
  run(20);
  EXPECT_EQ(started->error, SpeechMicrophoneException::unreadable().message());
  EXPECT_TRUE(made[0]->disposed);
  watch(service->start());
  EXPECT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1]->starts, 1);
}

TEST_F(ReadingAudioRecorderServiceTest, AStopWhileStartWaitsWins) {
  // While the first chunk is awaited.
  test::WavReplayScript quiet;
  quiet.emptyChunksOnly = true;
  make(quiet);
  auto started = watch(service->start());
  run(100);
  watch(service->stop());
  spin();
  EXPECT_TRUE(started->done);
  EXPECT_EQ(started->error, QString());
  EXPECT_EQ(made.size(), 2u);  // replaced

  // While the platform start itself is under way: replaced without a stop, disposed once it arrives.
  test::WavReplayScript slow;
  slow.startDelayMs = 500;
  slow.pcm = QByteArray(3200, '\x01');
  make(slow);
  made.erase(made.begin(), made.end() - 1);
  auto slowStart = watch(service->start());
  run(100);
  watch(service->stop());
  run(1000);
  EXPECT_TRUE(slowStart->done);
  EXPECT_EQ(slowStart->error, QString());
  EXPECT_TRUE(received.isEmpty());
  EXPECT_EQ(made.size(), 2u);
  EXPECT_TRUE(made[0]->disposed);
}

TEST_F(ReadingAudioRecorderServiceTest, ARecorderAlreadyRecordingIsLeftAlone) {
  test::WavReplayScript busy;
  busy.alreadyRecording = true;
  make(busy);
  auto started = watch(service->start());
  EXPECT_TRUE(started->done);
  EXPECT_EQ(started->error, QString());
  EXPECT_EQ(made[0]->starts, 0);
  run(500);
  EXPECT_TRUE(received.isEmpty());
}

TEST_F(ReadingAudioRecorderServiceTest, SilenceDuringRecordingIsOneErrorOnTheStream) {
  test::WavReplayScript script;
  script.pcm = QByteArray(64000, '\x03');
  script.pauseAtMs = 500;
  make(script);
  watch(service->start());
  run(500);
  const qsizetype before = received.size();
  run(3500);
  EXPECT_EQ(failures, QStringList{SpeechMicrophoneException::unreadable().message()});
  EXPECT_EQ(received.size(), before);
  run(5000);
  EXPECT_EQ(failures.size(), 1);
}

}  // namespace
}  // namespace lk
