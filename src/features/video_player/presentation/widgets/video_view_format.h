#pragma once
// The video views' rules in C++ (QML: VideoViewFormat): times, the seek bar,
// grid columns, the skeleton's arrangement, the episode strip's offset and
// the mini player's placement. VideoControllerValue lets QML follow a
// platform video controller's value.
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lk {

class VideoPlayerController;

namespace video_view_format {
// mm:ss below an hour, else hh:mm:ss (whole seconds, two digits each).
QString formatDuration(qint64 ms);
// The seek bar runs from 0 to the duration in whole ms, at least 1.
double seekBarMax(qint64 durationMs);
double seekBarValue(qint64 positionMs, qint64 durationMs);
// 6 from 1400, 5 from 1100, 4 from 768, 3 from 600, else 2.
int gridColumns(double width);
// The page's episode grid: 3 from a 600-wide panel, else 2.
int episodeGridColumns(double panelWidth);
// "landscape" (narrow and wider than high), "narrow" or "wide".
QString skeletonArrangement(double width, double height);
// The strip's offset that centres the episode, clamped to [0, maxExtent].
double episodeStripOffset(int index, double windowWidth, double maxExtent);

// An episode card's cover: a web address as it is; a local file only when
// localResourcePath approves it and it exists (as a file URL); else "" (the
// placeholder, nothing read).
QString coverSource(const QString& url);

// The mini player: a 166x96 box holding a 160x90 picture.
constexpr double kMiniVideoWidth = 160;
constexpr double kMiniVideoHeight = 90;
QPointF miniPlayerDefaultPosition(double windowHeight, double bottomInset);
// Where a drag that ended at `offset` leaves the box.
QPointF miniPlayerSnap(QPointF offset, double windowWidth, double windowHeight, double topInset, double bottomInset);
}  // namespace video_view_format

class VideoViewFormat : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE static QString formatDuration(double ms) { return video_view_format::formatDuration(qint64(ms)); }
  Q_INVOKABLE static double seekBarMax(double durationMs) { return video_view_format::seekBarMax(qint64(durationMs)); }
  Q_INVOKABLE static double seekBarValue(double positionMs, double durationMs) {
    return video_view_format::seekBarValue(qint64(positionMs), qint64(durationMs));
  }
  Q_INVOKABLE static int gridColumns(double width) { return video_view_format::gridColumns(width); }
  Q_INVOKABLE static int episodeGridColumns(double width) { return video_view_format::episodeGridColumns(width); }
  Q_INVOKABLE static QString skeletonArrangement(double width, double height) {
    return video_view_format::skeletonArrangement(width, height);
  }
  Q_INVOKABLE static double episodeStripOffset(int index, double windowWidth, double maxExtent) {
    return video_view_format::episodeStripOffset(index, windowWidth, maxExtent);
  }
  Q_INVOKABLE static QString coverSource(const QString& url) { return video_view_format::coverSource(url); }
  Q_INVOKABLE static QPointF miniPlayerDefaultPosition(double windowHeight, double bottomInset) {
    return video_view_format::miniPlayerDefaultPosition(windowHeight, bottomInset);
  }
  Q_INVOKABLE static QPointF miniPlayerSnap(QPointF offset, double windowWidth, double windowHeight, double topInset,
                                            double bottomInset) {
    return video_view_format::miniPlayerSnap(offset, windowWidth, windowHeight, topInset, bottomInset);
  }
};

// The skeleton's memory class: false until the answer of
// MemoryHelper::isLowMemoryDevice arrives (asked when the element is made).
class VideoSkeletonMemory : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool lowMemory READ lowMemory NOTIFY lowMemoryChanged)

 public:
  explicit VideoSkeletonMemory(QObject* parent = nullptr);
  bool lowMemory() const { return lowMemory_; }

 Q_SIGNALS:
  void lowMemoryChanged();

 private:
  bool lowMemory_ = false;
};

// The value of a platform video controller, for bindings.
class VideoControllerValue : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* controller READ controller WRITE setController NOTIFY controllerChanged)
  Q_PROPERTY(bool isInitialized READ isInitialized NOTIFY valueChanged)
  Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY valueChanged)
  Q_PROPERTY(double positionMs READ positionMs NOTIFY valueChanged)
  Q_PROPERTY(double durationMs READ durationMs NOTIFY valueChanged)
  // Width over height of the picture; 16:9 until it is known.
  Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY valueChanged)

 public:
  using QObject::QObject;
  QObject* controller() const;
  void setController(QObject* controller);
  bool isInitialized() const;
  bool isPlaying() const;
  double positionMs() const;
  double durationMs() const;
  double aspectRatio() const;

 Q_SIGNALS:
  void controllerChanged();
  void valueChanged();

 private:
  QPointer<VideoPlayerController> controller_;
};

}  // namespace lk
