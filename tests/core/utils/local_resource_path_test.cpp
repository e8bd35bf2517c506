#include "core/utils/local_resource_path.h"
#include "platform/storage/app_folders.h"
#include "tests/support/test_helpers.h"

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

class LocalResourcePathFolders : public test::DataDirTest {};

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
