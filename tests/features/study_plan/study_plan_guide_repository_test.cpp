// The guide progress in a real key-value store file: exact names only, and
// only forward.
#include "features/study_plan/data/repositories/study_plan_guide_repository.h"
#include "platform/storage/key_value_store.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lk {
namespace {

class StudyPlanGuideRepositoryTest : public ::testing::Test {
 protected:
  void SetUp() override { KeyValueStore::setShared(&store); }
  void TearDown() override { KeyValueStore::setShared(nullptr); }
  StudyPlanGuideProgress read() { return test::await(repository.read()); }

  QTemporaryDir dir;
  KeyValueStore store{dir.filePath(QStringLiteral("settings.json"))};
  StudyPlanGuideRepository repository;
};

TEST_F(StudyPlanGuideRepositoryTest, ReadsOnlyTheExactNames) {
  EXPECT_EQ(read(), StudyPlanGuideProgress::initial) << "nothing stored";
  const struct {
    const char* stored;
    StudyPlanGuideProgress expected;
  } cases[] = {
      {"initial", StudyPlanGuideProgress::initial},
      {"awaitingJoin", StudyPlanGuideProgress::awaitingJoin},
      {"awaitingPersonalTab", StudyPlanGuideProgress::awaitingPersonalTab},
      {"completed", StudyPlanGuideProgress::completed},
      {"Completed", StudyPlanGuideProgress::initial},
      {"awaitingjoin", StudyPlanGuideProgress::initial},
      {"done", StudyPlanGuideProgress::initial},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(store.setString(StudyPlanGuideRepository::kStorageKey, QString::fromLatin1(c.stored)));
    EXPECT_EQ(read(), c.expected) << c.stored;
  }
  ASSERT_TRUE(store.setInt(StudyPlanGuideRepository::kStorageKey, 3));
  EXPECT_EQ(read(), StudyPlanGuideProgress::initial) << "another kind of value";
}

TEST_F(StudyPlanGuideRepositoryTest, AdvancesOnlyForward) {
  test::await(repository.advance(StudyPlanGuideProgress::initial));
  EXPECT_FALSE(store.contains(StudyPlanGuideRepository::kStorageKey)) << "initial is never written";
  test::await(repository.advance(StudyPlanGuideProgress::awaitingJoin));
  EXPECT_EQ(store.getString(StudyPlanGuideRepository::kStorageKey), QStringLiteral("awaitingJoin"));
  for (StudyPlanGuideProgress back : {StudyPlanGuideProgress::awaitingJoin, StudyPlanGuideProgress::initial}) {
    test::await(repository.advance(back));
    EXPECT_EQ(store.getString(StudyPlanGuideRepository::kStorageKey), QStringLiteral("awaitingJoin"));
  }
  test::await(repository.advance(StudyPlanGuideProgress::completed));
  EXPECT_EQ(read(), StudyPlanGuideProgress::completed);
  test::await(repository.advance(StudyPlanGuideProgress::awaitingPersonalTab));
  EXPECT_EQ(read(), StudyPlanGuideProgress::completed);
}

}  // namespace
}  // namespace lk
