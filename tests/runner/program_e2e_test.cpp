// The real program: it finds data/ beside itself wherever it is copied, and
// exits 1 with a message when the app library is missing.
#include "runner/command_line.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lk {
namespace {

QString buildDir() { return qEnvironmentVariable("LK_TEST_BINARY_DIR"); }

bool copyTree(const QString& from, const QString& to) {
  QDir source(from);
  if (!QDir().mkpath(to)) return false;
  for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString target = to + QLatin1Char('/') + entry.fileName();
    if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target)) return false;
  }
  return true;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(buildDir().isEmpty());
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(copyTree(buildDir() + "/bin", dir.path() + "/install"));
    program = dir.path() + "/install/tavikora_reader";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TAVIKORA_DATA_DIR", dir.path() + "/data-root");
    env.insert("TAVIKORA_API_BASE_URL", "http://127.0.0.1:9");  // nothing listens: start-up must not need it
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QDir::rootPath());  // never the program's folder
  }

  QTemporaryDir dir;
  QString program;
  QProcess process;
};

TEST_F(ProgramTest, StartsFromACopiedFolderWhateverTheWorkingDirectory) {
  process.start(program, {"--first", "二"});
  ASSERT_TRUE(process.waitForStarted(10000));
  // Running after a few seconds without a start-up failure means the window
  // and the root view exist; the program then runs until its window closes.
  EXPECT_FALSE(process.waitForFinished(4000)) << process.readAllStandardError().toStdString();
  EXPECT_FALSE(process.readAllStandardError().contains("cannot start"));
  process.kill();
  process.waitForFinished();
}

TEST_F(ProgramTest, WithoutTheAppLibraryExitsOneWithAClearMessage) {
  ASSERT_TRUE(QFile::remove(dir.path() + "/install/data/app.so"));
  process.start(program, {});
  ASSERT_TRUE(process.waitForFinished(20000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 1);
  EXPECT_TRUE(process.readAllStandardError().contains("app library")) << "stderr names the missing library";
}

TEST(CommandLineTest, DropsTheProgramNameAndKeepsOrder) {
  char program[] = "tavikora_reader";
  char first[] = "--x";
  char second[] = "\xe4\xba\x8c";  // UTF-8 of 二
  char* argv[] = {program, first, second};
  EXPECT_EQ(CollectCommandLineArguments(1, argv), std::vector<std::string>{});
  EXPECT_EQ(CollectCommandLineArguments(3, argv), (std::vector<std::string>{"--x", "\xe4\xba\x8c"}));
}

}  // namespace
}  // namespace lk
