#include "platform/storage/app_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lk {
namespace {

class AppFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = qgetenv("TAVIKORA_DATA_DIR");
    hadValue_ = qEnvironmentVariableIsSet("TAVIKORA_DATA_DIR");
    qputenv("TAVIKORA_DATA_DIR", root_.path().toUtf8());
  }
  void TearDown() override {
    if (hadValue_) qputenv("TAVIKORA_DATA_DIR", saved_);
    else qunsetenv("TAVIKORA_DATA_DIR");
  }
  QString root() const { return QFileInfo(root_.path()).canonicalFilePath(); }

  QTemporaryDir root_;
  QTemporaryDir outside_;
  QByteArray saved_;
  bool hadValue_ = false;
};

TEST_F(AppFoldersTest, FoldersLiveUnderTheDataRootAndAreCreated) {
  EXPECT_EQ(QFileInfo(AppFolders::supportDir()).canonicalFilePath(), root() + "/support");
  EXPECT_EQ(QFileInfo(AppFolders::cacheDir()).canonicalFilePath(), root() + "/cache");
  EXPECT_EQ(QFileInfo(AppFolders::tempDir()).canonicalFilePath(), root() + "/tmp");
  for (const char* name : {"support", "cache", "tmp"}) EXPECT_TRUE(QFileInfo(root() + "/" + name).isDir());
}

TEST_F(AppFoldersTest, TheFoldersAreTheOwnersAloneAlsoWhenLeftOpenBefore) {
  constexpr QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther;
  ASSERT_TRUE(QDir().mkpath(root() + "/cache"));
  ASSERT_TRUE(QFile::setPermissions(root() + "/cache", open));
  const QStringList folders{AppFolders::supportDir(), AppFolders::cacheDir(), AppFolders::tempDir()};
  for (const QString& folder : folders)
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x7077,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
        << folder.toStdString();
}

TEST_F(AppFoldersTest, OnlyPathsThatResolveInsideTheFoldersAreAccepted) {
  const QString support = AppFolders::supportDir();
  const QString cache = AppFolders::cacheDir();
  AppFolders::tempDir();
  ASSERT_TRUE(QFile::link(outside_.path(), cache + "/escape"));
  ASSERT_TRUE(QFile::link(outside_.path() + "/nothing-yet", cache + "/dangling"));
  QDir().mkpath(support + "/books");

  struct Case {
    QString path;
    bool inside;
  };
  const Case cases[] = {
      {support + "/books/a.pdf", true},            // not there yet, folder exists
      {support + "/new/deeper/file", true},        // no ancestor below support exists yet
      {support + "/books/../books/a.pdf", true},
      {root() + "/tmp", true},
      {cache + "/../../outside", false},           // ".." climbs out
      {support + "/missing/../../../x", false},    // ".." after a part that does not exist
      {cache + "/escape/file", false},             // symbolic link to outside
      {cache + "/dangling", false},                // dangling link to outside
      {outside_.path() + "/file", false},
      {root() + "/other/file", false},             // under the root, but not one of the folders
      {root() + "/supportive/file", false},        // shares a prefix only
      {"support/relative", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(AppFolders::isInsideAppFolders(c.path), c.inside) << c.path.toStdString();
}

// The edges of a stored path's own folder (the reader's forms are in reading_stored_paths_test).
TEST_F(AppFoldersTest, AStoredPathIsTakenOnlyStrictlyInsideItsFolder) {
  const QString folder = AppFolders::cacheDir() + "/reading_cache";
  ASSERT_TRUE(QDir().mkpath(folder + "/image"));
  ASSERT_TRUE(QDir().mkpath(folder + "_old"));
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  const std::pair<QString, std::optional<QString>> cases[] = {
      {"image/a.png", canonical + "/image/a.png"},
      {folder + "/image/a.png", canonical + "/image/a.png"},
      {folder, std::nullopt},                         // the folder itself
      {".", std::nullopt},
      {folder + "_old/a.png", std::nullopt},          // shares a prefix only
      {"../reading_cache_old/a.png", std::nullopt},
      {"//host/share/a.png", std::nullopt},
      {QString("image/a.png") + QChar(u'\0') + "x", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [stored, expected] : cases)
    EXPECT_EQ(AppFolders::resolveStoredPath(folder, stored), expected) << stored.toStdString();
}

// Every level a private folder adds is private from the start; levels inside the app
// folders left open by earlier versions are closed; folders elsewhere are left as they are.
TEST_F(AppFoldersTest, OwnerOnlyFoldersAtEveryLevel) {
  const auto groupOrOther = [](const QString& path) { return QFileInfo(path).permissions() & 0x0077; };
  const QString temp = AppFolders::tempDir();
  ASSERT_TRUE(QDir().mkpath(temp + "/left"));
  ASSERT_TRUE(QFile::setPermissions(temp + "/left", QFileDevice::Permissions(0x7755)));
  ASSERT_TRUE(AppFolders::makeOwnerOnlyFolder(temp + "/left/a/b"));
  for (const char* level : {"/left", "/left/a", "/left/a/b"})
    EXPECT_FALSE(groupOrOther(temp + level)) << level;

  ASSERT_TRUE(QFile::setPermissions(outside_.path(), QFileDevice::Permissions(0x7755)));
  ASSERT_TRUE(AppFolders::makeOwnerOnlyFolder(outside_.path() + "/made/here"));
  EXPECT_TRUE(groupOrOther(outside_.path())) << "not the app's: left as it was";
  EXPECT_FALSE(groupOrOther(outside_.path() + "/made"));
  EXPECT_FALSE(groupOrOther(outside_.path() + "/made/here"));
}

}  // namespace
}  // namespace lk
