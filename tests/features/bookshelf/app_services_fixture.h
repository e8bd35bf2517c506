#pragma once
// A test with the app's own services pointed at a fake service on loopback:
// credentials, key-value and secure stores in a temporary folder, the brand's
// flavour record, the environment at the fake service, the shared API client,
// and no version-limit answer yet.
#include <gtest/gtest.h>

#include "core/config/environment_config.h"
#include "core/config/flavor_config.h"
#include "core/network/dio_client.h"
#include "core/services/version_limit_service.h"
#include "main_tavikora.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

namespace lk::test {

class AppServicesTest : public DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(service_.start());
    credentials_ = std::make_unique<TestCredentials>();
    KeyValueStore::setShared(&credentials_->preferences());
    SecureStore::setShared(&credentials_->secure());
    FlavorConfig::install(tavikoraFlavorConfig());
    EnvironmentConfig::install({service_.baseUrl(), Environment::prd});
    DioClient::initialize();
    VersionLimitService::resetForTesting();
  }
  void TearDown() override {
    VersionLimitService::resetForTesting();
    SecureStore::setShared(nullptr);
    KeyValueStore::setShared(nullptr);
    credentials_.reset();
    DataDirTest::TearDown();
  }

  FakeService service_;
  std::unique_ptr<TestCredentials> credentials_;
};

}  // namespace lk::test
