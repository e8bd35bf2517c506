#pragma once
// A bookshelf tab in the real root view against the sample service on
// loopback: stores in a temporary data folder, the API clients pointed at the
// service, and helpers to wait and to count the covers that finished loading.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "features/app_config/domain/app_config_parser.h"
#include "tests/support/api_clients.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

namespace lk::test {

class BookshelfViewFixture : public RootViewFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data.isValid());
    qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<TestCredentials>();
    KeyValueStore::setShared(&credentials->preferences());
    SecureStore::setShared(&credentials->secure());
    installApiClients(fake.baseUrl());
    AppConfigParser::resetForTesting();
  }
  void TearDown() override {
    // A book opened by the case may still be caching its files into `data`; on a
    // loaded machine its requests can be more than half a second apart.
    fake.waitForQuiet(1500, 30000);
    unmount();
    AppConfigParser::resetForTesting();
    SecureStore::setShared(nullptr);
    KeyValueStore::setShared(nullptr);
    credentials.reset();
    qunsetenv("TAVIKORA_DATA_DIR");
  }

  bool waitFor(const std::function<bool()>& test, int ms = 10000) { return QTest::qWaitFor(test, ms); }
  // Every image of that name inside `root` that finished loading.
  int loadedCovers(QQuickItem* root, const QString& name) {
    int count = 0;
    if (root == nullptr) return 0;
    for (QQuickItem* child : root->childItems()) {
      if (child->objectName() == name && child->property("status").toInt() == 1) ++count;
      count += loadedCovers(child, name);
    }
    return count;
  }

  QTemporaryDir data;
  FakeService fake;
  std::unique_ptr<TestCredentials> credentials;
};

}  // namespace lk::test
