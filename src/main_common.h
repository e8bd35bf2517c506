#pragma once
#include "platform/host/app_handoff.h"

namespace lk {

// The common start-up of every brand; returns 0 once the root view runs.
int mainCommon(const AppHandoff& handoff);

// Creates the root view in the handed window. Returns false (and prints why)
// when the QML cannot be created.
bool runRootView(const AppHandoff& handoff);

}  // namespace lk
