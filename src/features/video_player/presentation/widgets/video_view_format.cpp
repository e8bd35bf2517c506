#include "features/video_player/presentation/widgets/video_view_format.h"

#include "core/utils/local_resource_path.h"
#include "core/utils/memory_helper.h"
#include "platform/media/video_player_controller.h"

#include <QFileInfo>
#include <QPointer>
#include <QUrl>

#include <algorithm>

namespace lk {

namespace video_view_format {

QString formatDuration(qint64 ms) {
  const qint64 totalSeconds = std::max<qint64>(ms, 0) / 1000;
  const qint64 h = totalSeconds / 3600;
  const qint64 m = totalSeconds / 60 - 60 * h;
  const qint64 s = totalSeconds - 60 * (totalSeconds / 60);
  const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
  if (h == 0) return two(m) + QLatin1Char(':') + two(s);
  return two(h) + QLatin1Char(':') + two(m) + QLatin1Char(':') + two(s);
}

double seekBarMax(qint64 durationMs) { return std::max(1.0, double(durationMs)); }

double seekBarValue(qint64 positionMs, qint64 durationMs) {
  return std::clamp(double(positionMs), 0.0, seekBarMax(durationMs));
}

int gridColumns(double width) {
  if (width >= 1400) return 6;
  if (width >= 1100) return 5;
  if (width >= 768) return 4;
  if (width >= 600) return 3;
  return 2;
}

int episodeGridColumns(double panelWidth) { return panelWidth >= 600 ? 3 : 2; }

QString skeletonArrangement(double width, double height) {
  if (width >= 768) return QStringLiteral("wide");
  return width > height ? QStringLiteral("landscape") : QStringLiteral("narrow");
}

double episodeStripOffset(int index, double windowWidth, double maxExtent) {
  const double offset = index * 172.0 - (windowWidth - 160.0) / 2.0;
  return std::clamp(offset, 0.0, std::max(0.0, maxExtent));
}

QString coverSource(const QString& url) {
  if (url.isEmpty()) return {};
  if (!parseLocalResourcePath(url)) return url;
  const std::optional<QString> path = localResourcePath(url);
  if (!path || !QFileInfo(*path).isFile()) return {};
  return QUrl::fromLocalFile(*path).toString();
}

QPointF miniPlayerDefaultPosition(double windowHeight, double bottomInset) {
  return QPointF(0, windowHeight - kMiniVideoHeight - bottomInset - 92 - 16 - 6);
}

QPointF miniPlayerSnap(QPointF offset, double windowWidth, double windowHeight, double topInset, double bottomInset) {
  const double x = offset.x() + kMiniVideoWidth / 2 < windowWidth / 2 ? 0 : windowWidth - kMiniVideoWidth - 6;
  const double low = topInset + 16;
  const double high = miniPlayerDefaultPosition(windowHeight, bottomInset).y();
  // A window too low for both bounds: the lower bound wins, as for the default place.
  const double y = high < low ? low : std::clamp(offset.y(), low, high);
  return QPointF(x, y);
}

}  // namespace video_view_format

VideoSkeletonMemory::VideoSkeletonMemory(QObject* parent) : QObject(parent) {
  const auto ask = [](QPointer<VideoSkeletonMemory> self) -> QCoro::Task<> {
    const bool low = co_await MemoryHelper::isLowMemoryDevice();
    if (!self || self->lowMemory_ == low) co_return;
    self->lowMemory_ = low;
    Q_EMIT self->lowMemoryChanged();
  };
  ask(QPointer<VideoSkeletonMemory>(this));
}

QObject* VideoControllerValue::controller() const { return controller_.data(); }

void VideoControllerValue::setController(QObject* controller) {
  auto* next = qobject_cast<VideoPlayerController*>(controller);
  if (next == controller_) return;
  if (controller_) disconnect(controller_, nullptr, this, nullptr);
  controller_ = next;
  if (next) {
    connect(next, &VideoPlayerController::valueChanged, this, &VideoControllerValue::valueChanged);
    connect(next, &QObject::destroyed, this, &VideoControllerValue::valueChanged);
  }
  Q_EMIT controllerChanged();
  Q_EMIT valueChanged();
}

bool VideoControllerValue::isInitialized() const { return controller_ && controller_->value().isInitialized; }
bool VideoControllerValue::isPlaying() const { return controller_ && controller_->value().isPlaying; }
double VideoControllerValue::positionMs() const { return controller_ ? double(controller_->value().positionMs) : 0; }
double VideoControllerValue::durationMs() const { return controller_ ? double(controller_->value().durationMs) : 0; }

double VideoControllerValue::aspectRatio() const {
  if (!controller_) return 16.0 / 9.0;
  const QSize size = controller_->value().size;
  return size.width() > 0 && size.height() > 0 ? double(size.width()) / size.height() : 16.0 / 9.0;
}

}  // namespace lk
