#include "core/utils/local_resource_path.h"
#include "platform/storage/app_folders.h"
#include "tests/support/test_helpers.h"

#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>

namespace lk {
namespace {

TEST(LocalResourcePath, RecognisesLocalFormsOnly) {
  struct Case {
    const char* text;
    std::optional<QString> expected;
  };
  const Case cases[] = {
      {"C:\\Users\\a\\clip.mp3", QStringLiteral("C:\\Users\\a\\clip.mp3")},
      {"d:/cache/clip.mp3", QStringLiteral("d:/cache/clip.mp3")},
      {"\\\\server\\share\\clip.mp3", QStringLiteral("\\\\server\\share\\clip.mp3")},
      {"/home/a/clip.mp3", QStringLiteral("/home/a/clip.mp3")},
      {"file:///C:/Users/a/clip%20one.mp3", QStringLiteral("C:\\Users\\a\\clip one.mp3")},
      {"file://server/share/clip.mp3", QStringLiteral("\\\\server\\share\\clip.mp3")},
      {"file:///home/a/clip.mp3", QStringLiteral("/home/a/clip.mp3")},
      {"file:///home/a/clip.mp3?x=1", std::nullopt},
      {"file:///home/a/clip.mp3#t", std::nullopt},
      {"https://cdn.example/clip.mp3", std::nullopt},
      {"clips/clip.mp3", std::nullopt},
      {"C:clip.mp3", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parseLocalResourcePath(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Records every file-system question asked about a path under check.
class RecordingPathProbe : public AppFolders::PathProbe {
 public:
  bool exists(const QString& path) const override {
    asked.append(path);
    return PathProbe::exists(path);
  }
  QString canonicalPath(const QString& path) const override {
    asked.append(path);
    return PathProbe::canonicalPath(path);
  }
  mutable QStringList asked;
};

class LocalResourcePathFolders : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    AppFolders::setPathProbe(&probe);
  }
  void TearDown() override {
    AppFolders::setPathProbe(nullptr);
    DataDirTest::TearDown();
  }
  RecordingPathProbe probe;
};

TEST_F(LocalResourcePathFolders, NetworkAndOutsideFormsAreRefusedBeforeAnyFileSystemCall) {
  const QString cache = AppFolders::cacheDir();
  const QString refused[] = {
      QStringLiteral("\\\\server\\share\\clip.mp3"),
      QStringLiteral("//server/share/clip.mp3"),
      QStringLiteral("\\\\?\\C:\\clip.mp3"),
      QStringLiteral("\\\\.\\pipe\\clip"),
      QStringLiteral("/\\server\\share\\clip.mp3"),
      QStringLiteral("file://server/share/clip.mp3"),
      QStringLiteral("file://localhost") + cache + QStringLiteral("/clip.mp3"),
      QStringLiteral("file:////server/share/clip.mp3"),
      QStringLiteral("//server") + cache + QStringLiteral("/clip.mp3"),
      QStringLiteral("/etc/passwd"),
      cache + QStringLiteral("/../../../etc/passwd"),
      cache + QStringLiteral("-other/clip.mp3"),
      QStringLiteral("C:\\Windows\\win.ini"),
      QStringLiteral("clips/clip.mp3"),
  };
  for (const QString& path : refused) {
    EXPECT_EQ(localResourcePath(path), std::nullopt) << path.toStdString();
    EXPECT_FALSE(AppFolders::isInsideAppFolders(path)) << path.toStdString();
    EXPECT_EQ(probe.asked, QStringList()) << path.toStdString();
    probe.asked.clear();
  }
  // A path inside is checked on the file system, and handed back resolved.
  const QString inside = cache + QStringLiteral("/clips/./a.mp3");
  EXPECT_EQ(localResourcePath(inside), QFileInfo(cache).canonicalFilePath() + QStringLiteral("/clips/a.mp3"));
  EXPECT_FALSE(probe.asked.isEmpty());
}

TEST_F(LocalResourcePathFolders, AcceptsOnlyPathsInsideTheAppFolders) {
  const QString inside = AppFolders::cacheDir() + QStringLiteral("/clips/a.mp3");
  EXPECT_EQ(localResourcePath(inside), inside);
  EXPECT_EQ(localResourcePath(QUrl::fromLocalFile(inside).toString()), inside);
  EXPECT_EQ(localResourcePath(QStringLiteral("/etc/passwd")), std::nullopt);
  EXPECT_EQ(localResourcePath(AppFolders::cacheDir() + QStringLiteral("/../../escape.mp3")), std::nullopt);
  EXPECT_EQ(localResourcePath(QStringLiteral("C:\\Windows\\win.ini")), std::nullopt);
}

}  // namespace
}  // namespace lk
