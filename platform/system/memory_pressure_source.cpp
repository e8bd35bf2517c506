#include "platform/system/memory_pressure_source.h"

namespace lk {

MemoryPressureSource& MemoryPressureSource::instance() {
  static MemoryPressureSource* source = new MemoryPressureSource();  // lives for the process
  return *source;
}

}  // namespace lk
