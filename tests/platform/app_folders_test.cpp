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

}  // namespace
}  // namespace lk
