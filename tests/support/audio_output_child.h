#pragma once
// Runs a test case of this executable again in a child process whose libmpv
// plays through a sound output other than the null one of the tests:
//
// - StuckDrain: ALSA's file plugin feeding a script that reads the WAV stream
//   at its real rate, the way a sound card takes it. The output never reports
//   that it drained, so the engine never pauses at the end of a source by
//   itself (its sign of the end on ordinary outputs).
// - NoDevice: ALSA with a default device that does not exist, as on a machine
//   without any sound card.
//
// The child gets a private HOME holding the ALSA configuration, and only ALSA
// is tried. Fails, never skips, when python3 or the child cannot run.
//
//   TEST_P(SomeTest, Case) {
//     if (test::ranOnAudioOutput(GetParam(), 90000)) return;  // the parent
//     ...                                                      // the child
//   }
//   INSTANTIATE_TEST_SUITE_P(Outputs, SomeTest, test::audioOutputs(), test::audioOutputName);
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>

namespace lk::test {

enum class AudioOutputKind { StuckDrain, NoDevice };

inline void runWithAudioOutput(AudioOutputKind kind, const QString& filter, const char* childVariable, int timeoutMs) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  QString config;
  if (kind == AudioOutputKind::StuckDrain) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    ASSERT_FALSE(python.isEmpty()) << "python3 is missing (scripts/install-deps)";
    const QString script = home.filePath(QStringLiteral("throttle.py"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(import struct, sys, time
# Takes a WAV stream no faster than it plays.
data = sys.stdin.buffer
head = data.read(44)
if len(head) < 44:
    sys.exit(0)
channels, rate = struct.unpack('<HI', head[22:28])
bits = struct.unpack('<H', head[34:36])[0]
per_second = max(1, rate * channels * bits // 8)
start = time.monotonic()
taken = 0
while True:
    chunk = data.read(max(1, per_second // 50))
    if not chunk:
        break
    taken += len(chunk)
    ahead = taken / per_second - (time.monotonic() - start)
    if ahead > 0:
        time.sleep(ahead)
)");
    file.close();
    config = QStringLiteral("pcm.!default { type file; slave.pcm \"null\"; file \"|%1 %2\"; format \"wav\" }\n")
                 .arg(python, script);
  } else {
    config = QStringLiteral("pcm.!default { type hw; card 97 }\nctl.!default { type hw; card 97 }\n");
  }
  QFile asoundrc(QDir(home.path()).filePath(QStringLiteral(".asoundrc")));
  ASSERT_TRUE(asoundrc.open(QIODevice::WriteOnly));
  asoundrc.write(config.toUtf8());
  asoundrc.close();

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home.path());
  env.insert(QStringLiteral("LK_MPV_AUDIO_OUTPUT"), QStringLiteral("alsa"));
  env.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filter});
  const bool finished = child.waitForFinished(timeoutMs);
  if (!finished) {
    child.kill();
    child.waitForFinished(5000);
  }
  const QString output = QString::fromUtf8(child.readAll());
  EXPECT_TRUE(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

inline constexpr char kAudioOutputChildVariable[] = "LK_AUDIO_OUTPUT_CHILD";

// In the parent: runs the current case again in a child on `kind` and gives
// true (the case ends there). In the child: false, the case goes on.
inline bool ranOnAudioOutput(AudioOutputKind kind, int timeoutMs) {
  if (qEnvironmentVariableIsSet(kAudioOutputChildVariable)) return false;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  runWithAudioOutput(kind, QStringLiteral("%1.%2").arg(info->test_suite_name(), info->name()),
                     kAudioOutputChildVariable, timeoutMs);
  return true;
}

inline auto audioOutputs() { return ::testing::Values(AudioOutputKind::StuckDrain, AudioOutputKind::NoDevice); }

inline std::string audioOutputName(const ::testing::TestParamInfo<AudioOutputKind>& info) {
  return info.param == AudioOutputKind::StuckDrain ? "StuckDrain" : "NoDevice";
}

}  // namespace lk::test
