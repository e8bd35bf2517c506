#pragma once
// The root view over the project's fake service, with a data folder of its
// own for each case: the API clients point at the service.
#include "tests/support/api_clients.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>

namespace lk::test {

class ServiceRootViewFixture : public RootViewFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data.isValid());
    qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
    ASSERT_TRUE(fake.start());
    installApiClients(fake.baseUrl());
  }
  void TearDown() override {
    RootViewFixture::TearDown();
    removeFromEnvironment("TAVIKORA_DATA_DIR");
  }

  QTemporaryDir data;
  FakeService fake;
};

}  // namespace lk::test
