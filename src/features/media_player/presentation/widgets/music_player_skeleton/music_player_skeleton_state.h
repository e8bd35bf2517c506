#pragma once
// The skeleton's one piece of state: whether the machine counts as low on
// memory, asked once when the skeleton starts. Until the answer arrives the
// disc and progress placeholders carry the highlight sweep; a low-memory
// answer takes it away (on the desktop the figure is 2048 MB, so it goes).
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lk {

class MusicPlayerSkeletonState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool lowMemory READ lowMemory NOTIFY lowMemoryChanged)

 public:
  explicit MusicPlayerSkeletonState(QObject* parent = nullptr);

  bool lowMemory() const { return lowMemory_; }

 Q_SIGNALS:
  void lowMemoryChanged();

 private:
  void detectLowMemoryDevice();

  bool lowMemory_ = false;
};

}  // namespace lk
