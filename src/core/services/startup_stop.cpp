#include "core/services/startup_stop.h"

#include "core/network/dio_client.h"

#include <QString>

namespace lk {

namespace {
bool gStartupStopRequested = false;
}

void StartupStop::request() {
  gStartupStopRequested = true;
  DioClient::cancelRunningRequests(QStringLiteral("the app is closing"));
}

bool StartupStop::requested() { return gStartupStopRequested; }

void StartupStop::resetForTesting() { gStartupStopRequested = false; }

}  // namespace lk
