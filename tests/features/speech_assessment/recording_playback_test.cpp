// Playing recordings back through the real audio engine (null audio output):
// the reader's failures by message, and the practice player's outcome when a
// file plays to its end, is replaced, or the player goes.
#include "features/speech_assessment/data/services/pcm_to_wav_converter.h"
#include "features/speech_assessment/data/services/recording_playback_service.h"
#include "tests/support/test_helpers.h"

#include <QFile>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::await;

QString writeRecordingWav(const QTemporaryDir& dir, const QString& name, int ms) {
  const QString path = dir.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  QByteArray pcm(ms * 32, '\0');
  for (int i = 0; i + 1 < pcm.size(); i += 2) pcm[i + 1] = static_cast<char>((i / 2) % 64 - 32);
  file.write(PcmToWavConverter::convertPcmToWav(pcm));
  return path;
}

QString playbackFailure(QCoro::Task<void> task) {
  try {
    await(std::move(task), 15000);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return QStringLiteral("ok");
}

TEST(RecordingPlaybackTest, TheReadersPlaybackNamesEachFailure) {
  QTemporaryDir dir;
  RecordingPlaybackService service(std::make_unique<AudioPlayer>());
  EXPECT_EQ(playbackFailure(service.play(QString())), "录音文件路径为空");
  const QString missing = dir.filePath(QStringLiteral("none.wav"));
  EXPECT_EQ(playbackFailure(service.play(missing)), QStringLiteral("录音文件不存在: ") + missing);
  const QString broken = dir.filePath(QStringLiteral("broken.wav"));
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a recording");
  file.close();
  EXPECT_TRUE(playbackFailure(service.play(broken)).startsWith(QStringLiteral("播放录音失败: ")));
  EXPECT_EQ(playbackFailure(service.play(writeRecordingWav(dir, QStringLiteral("ok.wav"), 400))), "ok");
  EXPECT_TRUE(service.isPlaying());
  await(service.stop());
  service.dispose();
}

// The reader's route hands over no player when the media engine cannot start.
TEST(RecordingPlaybackTest, WithoutAPlayerPlayFailsAndPauseAndStopDoNothing) {
  QTemporaryDir dir;
  RecordingPlaybackService service(nullptr);
  EXPECT_EQ(playbackFailure(service.play(writeRecordingWav(dir, QStringLiteral("ok.wav"), 400))),
            "播放录音失败: 音频引擎不可用");
  EXPECT_EQ(playbackFailure(service.pause()), "ok");
  EXPECT_EQ(playbackFailure(service.stop()), "ok");
  EXPECT_FALSE(service.isPlaying());
  service.dispose();
}

TEST(RecordingPlaybackTest, ThePracticePlayerTellsHowEachPlayEnded) {
  QTemporaryDir dir;
  const QString shortFile = writeRecordingWav(dir, QStringLiteral("short.wav"), 300);
  const QString longFile = writeRecordingWav(dir, QStringLiteral("long.wav"), 5000);
  SpeechRecordingPlayer player(std::make_unique<AudioPlayer>());
  EXPECT_TRUE(await(player.play(shortFile), 15000));

  std::optional<bool> first;
  const auto watchPlay = [](QCoro::Task<bool> task, std::optional<bool>* out) -> QCoro::Task<void> {
    *out = co_await std::move(task);
  };
  watchPlay(player.play(longFile), &first);
  QTest::qWait(300);
  EXPECT_TRUE(await(player.play(shortFile), 15000));  // replaces the long one
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(*first);

  // Replaced while it still loads: it ends unheard too, it does not fail.
  std::optional<bool> loading;
  watchPlay(player.play(longFile), &loading);
  EXPECT_TRUE(await(player.play(shortFile), 15000));
  ASSERT_TRUE(loading.has_value());
  EXPECT_FALSE(*loading);

  std::optional<bool> stopped;
  watchPlay(player.play(longFile), &stopped);
  QTest::qWait(300);
  await(player.dispose());
  ASSERT_TRUE(QTest::qWaitFor([&stopped] { return stopped.has_value(); }, 5000));
  EXPECT_FALSE(*stopped);
  EXPECT_FALSE(await(player.play(shortFile)));
}

}  // namespace
}  // namespace lk
