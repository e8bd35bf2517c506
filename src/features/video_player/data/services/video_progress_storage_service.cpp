#include "features/video_player/data/services/video_progress_storage_service.h"

#include "platform/storage/key_value_store.h"

#include <QDebug>

#include <limits>
#include <stdexcept>

namespace lk {

namespace {

const QString kVideoSpeedKey = QStringLiteral("video_playback_speed");
const QString kVideoModeKey = QStringLiteral("video_playback_mode");

QString videoProgressKey(const QString& albumId) { return QStringLiteral("video_progress_") + albumId; }
QString videoSubtitleKey(const QString& albumId) { return QStringLiteral("video_subtitle_") + albumId; }

// A typed read that fails when the key holds a value of another kind.
template <typename T>
std::optional<T> videoStoredValue(const QString& key, std::optional<T> value) {
  if (!value && KeyValueStore::shared().contains(key))
    throw std::runtime_error(QStringLiteral("%1 holds a value of another kind").arg(key).toStdString());
  return value;
}

void videoStoreWrite(bool written) {
  if (!written) throw std::runtime_error("the store did not write");
}

}  // namespace

QCoro::Task<int> VideoProgressStorageService::getProgress(QString albumId) {
  try {
    const QString key = videoProgressKey(albumId);
    const auto stored = videoStoredValue(key, KeyValueStore::shared().getInt(key));
    if (stored && *stored >= std::numeric_limits<int>::min() && *stored <= std::numeric_limits<int>::max()) co_return static_cast<int>(*stored);
  } catch (const std::exception& error) {
    qDebug().noquote() << QStringLiteral("获取视频播放进度失败: ") + QString::fromUtf8(error.what());
  }
  co_return 0;
}

QCoro::Task<> VideoProgressStorageService::saveProgress(QString albumId, int episodeIndex) {
  try {
    videoStoreWrite(KeyValueStore::shared().setInt(videoProgressKey(albumId), episodeIndex));
  } catch (const std::exception& error) {
    qDebug().noquote() << QStringLiteral("保存视频播放进度失败: ") + QString::fromUtf8(error.what());
  }
  co_return;
}

QCoro::Task<std::optional<QString>> VideoProgressStorageService::getSubtitleType(QString albumId) {
  try {
    const QString key = videoSubtitleKey(albumId);
    co_return videoStoredValue(key, KeyValueStore::shared().getString(key));
  } catch (const std::exception& error) {
    qDebug().noquote() << QStringLiteral("获取字幕类型失败: ") + QString::fromUtf8(error.what());
  }
  co_return std::nullopt;
}

QCoro::Task<> VideoProgressStorageService::saveSubtitleType(QString albumId, QString subtitleType) {
  try {
    videoStoreWrite(KeyValueStore::shared().setString(videoSubtitleKey(albumId), subtitleType));
  } catch (const std::exception& error) {
    qDebug().noquote() << QStringLiteral("保存字幕类型失败: ") + QString::fromUtf8(error.what());
  }
  co_return;
}

QCoro::Task<double> VideoProgressStorageService::getPlaybackSpeed() {
  try {
    const auto stored = videoStoredValue(kVideoSpeedKey, KeyValueStore::shared().getDouble(kVideoSpeedKey));
    if (stored) co_return *stored;
  } catch (const std::exception& error) {
    qDebug().noquote() << QStringLiteral("获取播放速度失败: ") + QString::fromUtf8(error.what());
  }
  co_return 1.0;
}

QCoro::Task<> VideoProgressStorageService::savePlaybackSpeed(double speed) {
  try {
    videoStoreWrite(KeyValueStore::shared().setDouble(kVideoSpeedKey, speed));
  } catch (const std::exception& error) {
    qDebug().noquote() << QStringLiteral("保存播放速度失败: ") + QString::fromUtf8(error.what());
  }
  co_return;
}

QCoro::Task<VideoPlaybackMode> VideoProgressStorageService::getPlaybackMode() {
  try {
    const auto stored = videoStoredValue(kVideoModeKey, KeyValueStore::shared().getString(kVideoModeKey));
    if (stored) co_return videoPlaybackModeFromName(*stored);
  } catch (const std::exception& error) {
    qDebug().noquote() << QStringLiteral("获取播放模式失败: ") + QString::fromUtf8(error.what());
  }
  co_return VideoPlaybackMode::sequential;
}

QCoro::Task<> VideoProgressStorageService::savePlaybackMode(VideoPlaybackMode mode) {
  try {
    videoStoreWrite(KeyValueStore::shared().setString(kVideoModeKey, videoPlaybackModeName(mode)));
  } catch (const std::exception& error) {
    qDebug().noquote() << QStringLiteral("保存播放模式失败: ") + QString::fromUtf8(error.what());
  }
  co_return;
}

}  // namespace lk
