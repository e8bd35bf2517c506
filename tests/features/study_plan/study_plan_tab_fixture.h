#pragma once
// The 计划 tab in a root view over the fake service: a fresh data folder and
// guide settings per case, the completed-task cache emptied, API clients on
// the fake service.
#include "tests/support/root_view_fixture.h"

#include "features/study_plan/presentation/pages/study_plan_page_state.h"
#include "features/study_plan/presentation/utils/study_plan_completed_task_session_cache.h"
#include "platform/storage/key_value_store.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>

#include <memory>

namespace lk::test {

class StudyPlanTabFixture : public RootViewFixture {
 protected:
  void SetUp() override {
    qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
    KeyValueStore::setShared(&store);
    StudyPlanCompletedTaskSessionCache::clear();
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<TestCredentials>();
    installApiClients(fake.baseUrl());
  }
  void TearDown() override {
    unmount();
    credentials.reset();
    StudyPlanCompletedTaskSessionCache::clear();
    KeyValueStore::setShared(nullptr);
    qunsetenv("TAVIKORA_DATA_DIR");
  }
  StudyPlanPageState* state() {
    QQuickItem* page = find(QStringLiteral("studyPlanPage"));
    return page ? page->property("pageState").value<StudyPlanPageState*>() : nullptr;
  }

  QTemporaryDir data;
  KeyValueStore store{data.filePath(QStringLiteral("guide_settings.json"))};
  FakeService fake;
  std::unique_ptr<TestCredentials> credentials;
};

}  // namespace lk::test
