#include "tests/support/fake_service/sample/video_sample.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <future>
#include <map>
#include <mutex>
#include <thread>

namespace lk::test {

namespace {

std::atomic<int> videoSampleSeconds{2};

// One entry per clip, made once: whoever asks first makes it (outside the
// lock, so other clips are served meanwhile) and later askers wait for it.
struct VideoSampleCache {
  std::mutex mutex;
  std::map<std::pair<qint64, int>, std::shared_future<std::optional<QByteArray>>> clips;
};

VideoSampleCache& videoSampleCache() {
  static VideoSampleCache cache;
  return cache;
}

QString& videoSampleCacheFolder() {
  static QString folder;
  return folder;
}

std::optional<QByteArray> encodeVideoSample(qint64 videoId, int seconds) {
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

// From the cache folder when it holds the clip; else made, and kept there.
std::optional<QByteArray> makeVideoSample(qint64 videoId, int seconds) {
  QString folder;
  {
    std::lock_guard lock(videoSampleCache().mutex);
    folder = videoSampleCacheFolder();
  }
  const QString kept = folder.isEmpty() ? QString()
                                        : QDir(folder).filePath(QStringLiteral("video_%1_%2s.mp4").arg(videoId).arg(seconds));
  if (!kept.isEmpty()) {
    QFile file(kept);
    if (file.open(QIODevice::ReadOnly)) return file.readAll();
  }
  std::optional<QByteArray> made = encodeVideoSample(videoId, seconds);
  if (made && !kept.isEmpty() && QDir().mkpath(folder)) {
    // Whole or not at all: a run stopped while writing leaves no broken clip.
    QSaveFile file(kept);
    if (file.open(QIODevice::WriteOnly) && file.write(*made) == made->size()) file.commit();
  }
  return made;
}

}  // namespace

void VideoSample::setCacheFolder(const QString& folder) {
  std::lock_guard lock(videoSampleCache().mutex);
  videoSampleCacheFolder() = folder;
}

void VideoSample::setClipSeconds(int seconds) { videoSampleSeconds = std::max(1, seconds); }
int VideoSample::clipSeconds() { return videoSampleSeconds; }

std::optional<QByteArray> VideoSample::clip(qint64 videoId) {
  const int seconds = videoSampleSeconds;
  auto& cache = videoSampleCache();
  std::promise<std::optional<QByteArray>> made;
  std::shared_future<std::optional<QByteArray>> clip;
  bool maker = false;
  {
    std::lock_guard lock(cache.mutex);
    const auto found = cache.clips.find({videoId, seconds});
    if (found != cache.clips.end()) {
      clip = found->second;
    } else {
      clip = made.get_future().share();
      cache.clips.emplace(std::pair{videoId, seconds}, clip);
      maker = true;
    }
  }
  if (maker) made.set_value(makeVideoSample(videoId, seconds));
  return clip.get();
}

void VideoSample::prepareInBackground(std::vector<qint64> videoIds) {
  std::thread([ids = std::move(videoIds)] {
    for (qint64 id : ids) clip(id);
  }).detach();
}

}  // namespace lk::test
