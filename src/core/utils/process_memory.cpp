#include "core/utils/process_memory.h"

#include <QByteArray>
#include <QFile>

namespace lk {

namespace {

// The figure of a "Name:   N kB" line of /proc/self/status.
long statusFigureKb(const QByteArray& name) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(name)) return line.mid(name.size()).trimmed().split(' ').value(0).toLong();
  }
  return -1;
}

}  // namespace

long peakResidentMemoryKb() { return statusFigureKb("VmHWM:"); }

long residentMemoryKb() { return statusFigureKb("VmRSS:"); }

}  // namespace lk
