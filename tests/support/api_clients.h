#pragma once
// Points the app's two HTTP clients (DioClient) at a service, as the start-up
// does: the environment record with that base address, the brand's flavour
// record, then DioClient::initialize().
#include "core/config/environment_config.h"
#include "core/config/flavor_config.h"
#include "core/network/dio_client.h"
#include "main_tavikora.h"

#include <QString>

namespace lk::test {

inline void installApiClients(const QString& baseUrl) {
  EnvironmentConfig::install({baseUrl});
  FlavorConfig::install(tavikoraFlavorConfig());
  DioClient::initialize();
}

}  // namespace lk::test
