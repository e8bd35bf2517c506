#include "features/media_player/data/services/audio_progress_storage_service.h"

#include "platform/storage/key_value_store.h"

#include <QDebug>

#include <limits>

namespace lk {

QCoro::Task<> AudioProgressStorageService::saveProgress(QString albumKey, int index) {
  try {
    if (!KeyValueStore::shared().setInt(storageKey(albumKey), index))
      qWarning("audio progress not saved: the store did not write");
  } catch (const std::exception& error) {
    qWarning("audio progress not saved: %s", error.what());
  }
  co_return;
}

QCoro::Task<int> AudioProgressStorageService::getProgress(QString albumKey) {
  try {
    const auto stored = KeyValueStore::shared().getInt(storageKey(albumKey));
    if (stored && *stored >= std::numeric_limits<int>::min() && *stored <= std::numeric_limits<int>::max())
      co_return static_cast<int>(*stored);
  } catch (const std::exception& error) {
    qWarning("audio progress not read: %s", error.what());
  }
  co_return 0;
}

}  // namespace lk
