#pragma once
// The brand entry of 岫禾分级阅读.
#include "core/config/flavor_config.h"
#include "platform/host/app_handoff.h"

namespace lk {

// The brand's flavour record.
FlavorConfig tavikoraFlavorConfig();

// Installs the flavour record and starts the common start-up, which runs in
// the program's event loop while the window shows its start-up view. Reports
// through handoff.startupFinished once: 0 when the root view runs, 1 when a
// step failed or the start-up was stopped.
void mainTavikora(const AppHandoff& handoff);

}  // namespace lk
