// The bookshelf layout setting: what a start reads, what a save writes, and
// the settings controller's one-save-at-a-time selection.
#include "features/settings/data/repositories/bookshelf_layout_repository_impl.h"
#include "features/settings/presentation/bloc/settings_bloc.h"
#include "platform/storage/key_value_store.h"
#include "platform/time/clock.h"
#include "tests/support/test_helpers.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <stdexcept>

namespace lk {
namespace {

// A layout store in memory whose reads can fail and whose writes can be
// refused or take driven time.
class FakeLayoutSource : public BookshelfLayoutLocalDataSource {
 public:
  std::optional<QString> stored;
  bool failRead = false;
  bool refuseWrite = false;
  int writeMs = 0;
  QStringList writes;

  QCoro::Task<std::optional<QString>> read() override {
    if (failRead) throw std::runtime_error("unreadable");
    co_return stored;
  }
  QCoro::Task<bool> write(QString value) override {
    if (writeMs > 0) co_await Clock::shared().sleep(writeMs);
    writes << value;
    if (refuseWrite) co_return false;
    stored = value;
    co_return true;
  }
};

std::shared_ptr<BookshelfLayoutRepositoryImpl> load(std::shared_ptr<FakeLayoutSource> source, bool customization) {
  return test::await(BookshelfLayoutRepositoryImpl::load(std::move(source), customization));
}

struct LoadCase {
  std::optional<QString> stored;
  bool customization;
  BookshelfLayout active;
  BookshelfLayout saved;
};

TEST(BookshelfLayoutRepositoryTest, OnlyStoredClassicWithCustomisationStartsClassic) {
  using L = BookshelfLayout;
  const std::vector<LoadCase> cases = {
      {"classic", true, L::classic, L::classic},   {"classic", false, L::modern, L::classic},
      {"modern", true, L::modern, L::modern},      {std::nullopt, true, L::modern, L::modern},
      {"Classic", true, L::modern, L::modern},     {" classic", true, L::modern, L::modern},
      {"classic ", true, L::modern, L::modern},    {"grid", true, L::modern, L::modern},
  };
  for (const LoadCase& c : cases) {
    auto source = std::make_shared<FakeLayoutSource>();
    source->stored = c.stored;
    auto repository = load(source, c.customization);
    const std::string label = c.stored.value_or("<none>").toStdString();
    EXPECT_EQ(repository->activeLayout(), c.active) << label;
    EXPECT_EQ(repository->savedLayout(), c.saved) << label;
    EXPECT_EQ(repository->customizationAvailable(), c.customization);
  }
  auto failing = std::make_shared<FakeLayoutSource>();
  failing->stored = "classic";
  failing->failRead = true;
  EXPECT_EQ(load(failing, true)->activeLayout(), BookshelfLayout::modern) << "an unreadable value starts modern";
  EXPECT_EQ(toString(BookshelfLayout::classic), "BookshelfLayout.classic");
}

TEST(BookshelfLayoutRepositoryTest, SavingStoresTheNameButNeverChangesTheLayoutInForce) {
  auto source = std::make_shared<FakeLayoutSource>();
  auto repository = load(source, true);
  test::await(repository->saveLayout(BookshelfLayout::classic));
  EXPECT_EQ(source->stored, "classic");
  EXPECT_EQ(repository->savedLayout(), BookshelfLayout::classic);
  EXPECT_EQ(repository->activeLayout(), BookshelfLayout::modern);

  source->refuseWrite = true;
  try {
    test::await(repository->saveLayout(BookshelfLayout::modern));
    ADD_FAILURE() << "a refused write must fail";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "书架布局保存失败");
  }
  EXPECT_EQ(repository->savedLayout(), BookshelfLayout::classic) << "a failed save keeps the saved layout";

  auto lockedSource = std::make_shared<FakeLayoutSource>();
  auto locked = load(lockedSource, false);
  EXPECT_THROW(test::await(locked->saveLayout(BookshelfLayout::classic)), std::logic_error);
  EXPECT_TRUE(lockedSource->writes.isEmpty()) << "nothing is written without customisation";
}

class StoredLayoutTest : public test::DataDirTest {};

TEST_F(StoredLayoutTest, TheAppStoreKeepsTheChoiceForTheNextStart) {
  KeyValueStore store(QDir(dataDir()).filePath("settings.json"));
  KeyValueStore::setShared(&store);
  auto first = test::await(
      BookshelfLayoutRepositoryImpl::load(std::make_shared<SharedPreferencesBookshelfLayoutLocalDataSource>(), true));
  test::await(first->saveLayout(BookshelfLayout::classic));
  EXPECT_EQ(store.getString("bookshelf_layout_v1"), "classic");

  KeyValueStore reopened(store.filePath());
  KeyValueStore::setShared(&reopened);
  auto second = test::await(
      BookshelfLayoutRepositoryImpl::load(std::make_shared<SharedPreferencesBookshelfLayoutLocalDataSource>(), true));
  EXPECT_EQ(second->activeLayout(), BookshelfLayout::classic);

  reopened.setInt("bookshelf_layout_v1", 1);
  auto wrongKind = test::await(
      BookshelfLayoutRepositoryImpl::load(std::make_shared<SharedPreferencesBookshelfLayoutLocalDataSource>(), true));
  EXPECT_EQ(wrongKind->activeLayout(), BookshelfLayout::modern);
  KeyValueStore::setShared(nullptr);
}

class SettingsBlocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::setShared(&clock);
    source = std::make_shared<FakeLayoutSource>();
    repository = load(source, true);
    bloc = std::make_unique<SettingsBloc>(repository->activeLayout(), SaveBookshelfLayout(repository),
                                          repository->savedLayout());
  }
  void TearDown() override {
    bloc.reset();
    Clock::setShared(nullptr);
  }

  ManualClock clock;
  std::shared_ptr<FakeLayoutSource> source;
  std::shared_ptr<BookshelfLayoutRepositoryImpl> repository;
  std::unique_ptr<SettingsBloc> bloc;
};

TEST_F(SettingsBlocTest, ChoosingTheSelectedOptionDoesNothing) {
  QSignalSpy saves(bloc.get(), &SettingsBloc::saveCountChanged);
  bloc->layoutSelected("modern");
  EXPECT_TRUE(source->writes.isEmpty());
  EXPECT_EQ(saves.count(), 0);
  EXPECT_EQ(bloc->state(), (SettingsReadyState{BookshelfLayout::modern, BookshelfLayout::modern, false, 0, {}}));
}

TEST_F(SettingsBlocTest, ASaveShowsItsProgressAndASecondChoiceMeanwhileIsDropped) {
  source->writeMs = 100;
  bloc->layoutSelected("classic");
  EXPECT_TRUE(bloc->isSaving());
  bloc->add(SettingsLayoutSelectedEvent{BookshelfLayout::modern});  // different from the shown selection
  bloc->layoutSelected("classic");
  clock.advance(100);
  EXPECT_EQ(source->writes, QStringList{"classic"}) << "choices made while saving are dropped, not queued";
  EXPECT_EQ(bloc->state(), (SettingsReadyState{BookshelfLayout::modern, BookshelfLayout::classic, false, 1, {}}));
  EXPECT_EQ(bloc->activeLayoutName(), "modern") << "the layout in force stays";

  bloc->layoutSelected("modern");
  clock.advance(100);
  EXPECT_EQ(source->writes, (QStringList{"classic", "modern"}));
  EXPECT_EQ(bloc->saveCount(), 2);
  EXPECT_EQ(bloc->selectedLayoutName(), "modern");
}

TEST_F(SettingsBlocTest, AFailedSaveKeepsTheSelectionAndShowsTheErrorUntilTheNextSave) {
  source->refuseWrite = true;
  bloc->layoutSelected("classic");
  EXPECT_EQ(bloc->state(), (SettingsReadyState{BookshelfLayout::modern, BookshelfLayout::modern, false, 0,
                                               QString("布局保存失败，请重试。")}));
  source->refuseWrite = false;
  source->writeMs = 10;
  bloc->layoutSelected("classic");
  EXPECT_EQ(bloc->errorMessage(), "") << "a new save clears the message when it starts";
  clock.advance(10);
  EXPECT_EQ(bloc->saveCount(), 1);
}

TEST_F(SettingsBlocTest, AClosedControllerIgnoresTheEndOfItsSave) {
  source->writeMs = 50;
  bloc->layoutSelected("classic");
  bloc->close();
  clock.advance(50);
  EXPECT_TRUE(bloc->isSaving());
  EXPECT_EQ(repository->savedLayout(), BookshelfLayout::classic) << "the store still got the choice";
}

}  // namespace
}  // namespace lk
