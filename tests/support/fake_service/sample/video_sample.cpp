#include "tests/support/fake_service/sample/video_sample.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <map>
#include <mutex>

namespace lk::test {

namespace {

std::atomic<int> videoSampleSeconds{2};

struct VideoSampleCache {
  std::mutex mutex;
  std::map<std::pair<qint64, int>, std::optional<QByteArray>> clips;
};

VideoSampleCache& videoSampleCache() {
  static VideoSampleCache cache;
  return cache;
}

std::optional<QByteArray> makeVideoSample(qint64 videoId, int seconds) {
  const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  QTemporaryDir dir;
  if (ffmpeg.isEmpty() || !dir.isValid()) return std::nullopt;
  static const char* const patterns[] = {"testsrc2", "smptebars", "rgbtestsrc", "testsrc", "pal100bars"};
  const QString pattern = QString::fromLatin1(patterns[videoId % 5]);
  const QString out = dir.filePath(QStringLiteral("v.mp4"));
  QProcess process;
  process.start(ffmpeg, {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
                         QStringLiteral("lavfi"), QStringLiteral("-i"), pattern + QStringLiteral("=size=320x180:rate=25"),
                         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("sine=frequency=%1").arg(220 + 20 * (videoId % 10)), QStringLiteral("-t"),
                         QString::number(seconds), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                         QStringLiteral("-movflags"), QStringLiteral("+faststart"), QStringLiteral("-shortest"), out});
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return std::nullopt;
  QFile file(out);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

}  // namespace

void VideoSample::setClipSeconds(int seconds) { videoSampleSeconds = std::max(1, seconds); }
int VideoSample::clipSeconds() { return videoSampleSeconds; }

std::optional<QByteArray> VideoSample::clip(qint64 videoId) {
  const int seconds = videoSampleSeconds;
  auto& cache = videoSampleCache();
  std::lock_guard lock(cache.mutex);
  auto found = cache.clips.find({videoId, seconds});
  if (found == cache.clips.end()) found = cache.clips.emplace(std::pair{videoId, seconds}, makeVideoSample(videoId, seconds)).first;
  return found->second;
}

}  // namespace lk::test
