#include "core/utils/memory_pressure_observer.h"

#include "platform/image/decoded_image_cache.h"
#include "platform/system/memory_pressure_source.h"

namespace lk {

MemoryPressureObserver& MemoryPressureObserver::instance() {
  static MemoryPressureObserver* observer = new MemoryPressureObserver();  // lives for the process
  return *observer;
}

void MemoryPressureObserver::initialize() {
  if (initialized_) return;
  initialized_ = true;
  connect(&MemoryPressureSource::instance(), &MemoryPressureSource::memoryPressure, this,
          &MemoryPressureObserver::didHaveMemoryPressure);
}

void MemoryPressureObserver::didHaveMemoryPressure() { DecodedImageCache::instance().clear(); }

}  // namespace lk
