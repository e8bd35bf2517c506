#pragma once
// Stops a start-up that is still running because its window was closed: the
// requests the HTTP clients are running end as cancelled, so the step that
// waits on one finishes at once, and no further step runs.
namespace lk {

class StartupStop {
 public:
  static void request();
  static bool requested();
  static void resetForTesting();
};

}  // namespace lk
