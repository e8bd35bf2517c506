// Local resource paths: which texts name a local file, and which of those the
// app may open (only inside its own folders).
#include "core/utils/local_resource_path.h"
#include "platform/storage/app_folders.h"
#include "tests/support/test_helpers.h"

#include <QDir>
#include <gtest/gtest.h>

namespace lk {
namespace {

TEST(LocalResourcePathTest, recognisesLocalPathsAndFileAddresses) {
  const std::vector<std::pair<QString, std::optional<QString>>> cases = {
      {"C:\\Users\\a\\clip.mp3", "C:\\Users\\a\\clip.mp3"},
      {"d:/data/clip.mp3", "d:/data/clip.mp3"},
      {"\\\\server\\share\\clip.mp3", "\\\\server\\share\\clip.mp3"},
      {"/home/a/clip.mp3", "/home/a/clip.mp3"},
      {"file:///C:/Users/a%20b/clip.mp3", "C:\\Users\\a b\\clip.mp3"},
      {"file://server/share/clip.mp3", "\\\\server\\share\\clip.mp3"},
      {"file:///home/a/clip.mp3", "/home/a/clip.mp3"},
      {"file:///home/a/clip.mp3?x=1", std::nullopt},
      {"file:///home/a/clip.mp3#t", std::nullopt},
      {"https://cdn.example/clip.mp3", std::nullopt},
      {"clips/clip.mp3", std::nullopt},
      {"C:clip.mp3", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(LocalResourcePath::parse(text), expected) << text.toStdString();
}

class LocalResourcePathFoldersTest : public test::DataDirTest {};

TEST_F(LocalResourcePathFoldersTest, onlyPathsInsideTheAppFoldersAreAvailable) {
  const QString inside = QDir(AppFolders::cacheDir()).filePath(QStringLiteral("clips/a.mp3"));
  EXPECT_EQ(localResourcePath(inside), inside);
  EXPECT_EQ(localResourcePath(QStringLiteral("file://") + inside), inside);
  EXPECT_EQ(localResourcePath(QStringLiteral("/etc/passwd")), std::nullopt);
  EXPECT_EQ(localResourcePath(AppFolders::cacheDir() + QStringLiteral("/../../../etc/passwd")), std::nullopt);
  EXPECT_EQ(localResourcePath(QStringLiteral("file:///etc/passwd")), std::nullopt);
  EXPECT_EQ(localResourcePath(QStringLiteral("https://cdn.example/a.mp3")), std::nullopt);
}

}  // namespace
}  // namespace lk
