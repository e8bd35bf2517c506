#pragma once
// The brand entry of 岫禾分级阅读.
#include "core/config/flavor_config.h"
#include "platform/host/app_handoff.h"

namespace lk {

// The brand's flavour record.
FlavorConfig tavikoraFlavorConfig();

// Installs the flavour record and runs the common start-up until the root
// view runs. Returns 0 then, non-zero when the root view could not be shown.
int mainTavikora(const AppHandoff& handoff);

}  // namespace lk
