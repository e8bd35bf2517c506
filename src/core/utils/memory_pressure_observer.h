#pragma once
// Empties the decoded-image cache when the system reports memory pressure.
#include <QObject>

namespace lk {

class MemoryPressureObserver : public QObject {
  Q_OBJECT

 public:
  static MemoryPressureObserver& instance();

  // Starts observing; a second call changes nothing.
  void initialize();
  bool isInitialized() const { return initialized_; }

  void didHaveMemoryPressure();

 private:
  MemoryPressureObserver() = default;
  bool initialized_ = false;
};

}  // namespace lk
