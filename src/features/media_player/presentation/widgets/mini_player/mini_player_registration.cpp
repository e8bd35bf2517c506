// The audio player's mini player takes the scaffold's audio slot.
#include "app/main_scaffold/main_scaffold_pages.h"

namespace {

const bool lkMiniAudioPlayerRegistered = [] {
  lk::MainScaffoldPages::setMiniAudioPlayer(
      QUrl(QStringLiteral("qrc:/Tavikora/features/media_player/presentation/widgets/mini_player/MiniPlayer.qml")));
  return true;
}();

}  // namespace
