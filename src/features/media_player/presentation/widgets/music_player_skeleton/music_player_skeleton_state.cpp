#include "features/media_player/presentation/widgets/music_player_skeleton/music_player_skeleton_state.h"

#include "core/utils/memory_helper.h"

#include <QPointer>

#include <functional>

namespace lk {

namespace {

QCoro::Task<> skeletonDetectLowMemory(QPointer<MusicPlayerSkeletonState> state, std::function<void(bool)> apply) {
  const bool low = co_await MemoryHelper::isLowMemoryDevice();
  // A skeleton that left the screen meanwhile ignores the answer.
  if (state) apply(low);
}

}  // namespace

MusicPlayerSkeletonState::MusicPlayerSkeletonState(QObject* parent) : QObject(parent) { detectLowMemoryDevice(); }

void MusicPlayerSkeletonState::detectLowMemoryDevice() {
  QPointer<MusicPlayerSkeletonState> self(this);
  std::function<void(bool)> apply = [self](bool low) {
    if (!self || self->lowMemory_ == low) return;
    self->lowMemory_ = low;
    Q_EMIT self->lowMemoryChanged();
  };
  skeletonDetectLowMemory(self, std::move(apply));
}

}  // namespace lk
