#pragma once
// Where the operating system's low-memory notice enters the app. Qt reports
// no memory pressure on the desktop, so the program (or a test) reports it
// through notify(); observers connect to memoryPressure().
#include <QObject>

namespace lk {

class MemoryPressureSource : public QObject {
  Q_OBJECT

 public:
  static MemoryPressureSource& instance();

  void notify() { emit memoryPressure(); }

 signals:
  void memoryPressure();
};

}  // namespace lk
