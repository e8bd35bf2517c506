#include "platform/media/audio_input_bridge.h"

#include "platform/host/sibling_library.h"

namespace lk {

AudioInputBridge* AudioInputBridge::instance(QString* error) {
  return siblingBridge<AudioInputBridge>(QStringLiteral("audio_input"), kAudioInputBridgeEntrySymbol, error);
}

}  // namespace lk
