#pragma once
// The app's audio handler over a scripted engine player, given to the app for one case.
#include "features/media_player/data/services/audio_player_handler.h"
#include "lanternkit.h"
#include "tests/support/scripted_audio_player.h"

#include <memory>

namespace lk::test {

class ScriptedAudioHandler {
 public:
  ScriptedAudioHandler() = default;
  ScriptedAudioHandler(const ScriptedAudioHandler&) = delete;
  ScriptedAudioHandler& operator=(const ScriptedAudioHandler&) = delete;
  ~ScriptedAudioHandler() { uninstall(); }

  void install() {
    auto owned = std::make_unique<ScriptedAudioPlayer>();
    player = owned.get();
    handler = std::make_unique<AudioPlayerHandler>(std::move(owned));
    Lanternkit::setAudioPlayerHandlerForTesting(handler.get());
  }
  // Call after the views that use it are gone.
  void uninstall() {
    if (!handler) return;
    Lanternkit::setAudioPlayerHandlerForTesting(nullptr);
    handler.reset();
    player = nullptr;
  }

  ScriptedAudioPlayer* player = nullptr;
  std::unique_ptr<AudioPlayerHandler> handler;
};

}  // namespace lk::test
