#include "platform/media/microphone_recorder.h"

#include "tests/support/test_helpers.h"

#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace lk {
namespace {

bool processMaps(const QByteArray& library) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// Qt Multimedia is not linked into the app: the recorder loads its library
// beside the app library when first asked, and a machine without a microphone
// gets a clear refusal, not a crash.
TEST(QtMicrophoneRecorderTest, LoadsTheAudioInputLibraryWhenFirstAskedAndRefusesWithoutADevice) {
  QtMicrophoneRecorder recorder;
  test::await(recorder.listInputDevices());
  EXPECT_TRUE(processMaps("/audio_input.so"));
  EXPECT_TRUE(processMaps("/libQt6Multimedia.so"));

  try {
    std::shared_ptr<PcmChunkStream> stream = test::await(recorder.startStream(MicrophoneSettings{}));
    ASSERT_TRUE(stream);  // a machine with a microphone records
    EXPECT_TRUE(test::await(recorder.isRecording()));
    test::await(recorder.stop());
  } catch (const std::runtime_error& error) {
    EXPECT_FALSE(QString::fromUtf8(error.what()).isEmpty());
    EXPECT_FALSE(test::await(recorder.isRecording()));
  }
  test::await(recorder.dispose());
}

}  // namespace
}  // namespace lk
