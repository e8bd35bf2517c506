#pragma once
// The common start-up of every brand.
#include "features/settings/domain/repositories/bookshelf_layout_repository.h"
#include "platform/host/app_handoff.h"

#include <QCoroTask>

#include <memory>

namespace lk {

// Prepares every process-wide service in a fixed order and runs the root view
// (steps 1 to 15), then registers the analytics start for the end of the
// first frame (step 16). Completes once the root view runs: true, or false
// when it could not be created or the start-up was stopped (StartupStop, or
// the window was destroyed while a step waited). An exception of a step that
// does not catch its own errors ends the start-up before the root view.
QCoro::Task<bool> mainCommon(AppHandoff handoff);

// Creates the root view in the handed window with the bookshelf layout of
// this run. Returns false (and prints why) when the QML cannot be created.
bool runRootView(const AppHandoff& handoff, std::shared_ptr<BookshelfLayoutRepository> bookshelfLayoutRepository);

// Step 16's work: starts analytics when the service allowed it before consent
// (and the app is not restricted), the user agreed to the privacy terms, or a
// valid token is stored. Returns whether analytics was started; never fails.
QCoro::Task<bool> initializeAnalyticsIfAllowed();

}  // namespace lk
