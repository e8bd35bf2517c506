// One main for every test executable: a GUI application on the offscreen
// platform (views and the window channel need one), then GoogleTest.
#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThreadPool>

#include "platform/host/text_rendering.h"
#include "platform/host/web_engine_setup.h"
#include "tests/support/test_folders.h"

#include <optional>

// Qt leaks on purpose at exit, and the web engine's Chromium trips a
// new/delete mismatch of its own; neither is ours to fix.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:new_delete_type_mismatch=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

namespace {

// A test starts only once the previous one's pool work has ended. The media
// engine's background load opens libraries whose constructors read the
// environment without Qt's lock, and test fixtures change it as they start:
// a change during such a load crashed getenv.
class PoolIdleBeforeEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { QThreadPool::globalInstance()->waitForDone(); }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Tests run as root in CI; Chromium refuses to start there without this.
  // Set for tests only, never in the product.
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // Players make no sound in tests: libmpv's "null" audio output (tests only).
  if (qEnvironmentVariableIsEmpty("LK_MPV_AUDIO_OUTPUT")) qputenv("LK_MPV_AUDIO_OUTPUT", "null");
  // Nor do they open a window for video: libmpv's "null" video output (tests only).
  if (qEnvironmentVariableIsEmpty("LK_MPV_VIDEO_OUTPUT")) qputenv("LK_MPV_VIDEO_OUTPUT", "null");
  // The built-in bookshelf categories' icons: a loopback port that refuses, so
  // tests never look up the deployment's static host.
  if (qEnvironmentVariableIsEmpty("TAVIKORA_STATIC_FILE_HOST"))
    qputenv("TAVIKORA_STATIC_FILE_HOST", "http://127.0.0.1:9");
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    const QString runtime = QDir::tempPath() + QStringLiteral("/lk-test-runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
  }
  // Each test process keeps settings, data and caches in home folders of its own, removed
  // at its end: processes side by side, and one run after another, never read each other's
  // files (a web profile's storage, a settings file, an image cache). A child started by a
  // test inherits them.
  std::optional<QTemporaryDir> home;
  if (qEnvironmentVariableIsEmpty("LK_TEST_HOME")) home.emplace(QDir::tempPath() + QStringLiteral("/lk-test-home-XXXXXX"));
  if (home && home->isValid()) {
    QString sharedCache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (sharedCache.isEmpty()) sharedCache = QDir::homePath() + QStringLiteral("/.cache");
    const QString ownCache = home->path() + QStringLiteral("/cache");
    for (const auto& [name, path] : {std::pair{"XDG_DATA_HOME", home->path() + QStringLiteral("/data")},
                                     std::pair{"XDG_CONFIG_HOME", home->path() + QStringLiteral("/config")},
                                     std::pair{"XDG_CACHE_HOME", ownCache}})
      qputenv(name, path.toLocal8Bit());
    qputenv("LK_TEST_HOME", home->path().toLocal8Bit());
    // Compiled shaders stay shared: they only save compiling them again in every process.
    // (The folder names are the engines' own.)
    if (qEnvironmentVariableIsEmpty("MESA_SHADER_CACHE_DIR"))
      qputenv("MESA_SHADER_CACHE_DIR", (sharedCache + QStringLiteral("/mesa_shader_cache")).toLocal8Bit());
    const QString app = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    for (const QString& shaders : {QStringLiteral("qtshadercache-") + QSysInfo::buildAbi(),
                                   app + QStringLiteral("/_qt_QGfxShaderBuilder_" QT_VERSION_STR)}) {
      QDir().mkpath(sharedCache + u'/' + shaders);
      QDir().mkpath(QFileInfo(ownCache + u'/' + shaders).path());
      QFile::link(sharedCache + u'/' + shaders, ownCache + u'/' + shaders);
    }
  }
  qputenv("LK_TEST_SOURCE_DIR", kLkTestSourceDir);
  qputenv("LK_TEST_BINARY_DIR", kLkTestBinaryDir);
  ::testing::InitGoogleTest(&argc, argv);
  // As the program does: the engine's libraries load with the first web page.
  lk::prepareWebEngineBeforeApplication();
  lk::useNativeTextRendering();
  QGuiApplication app(argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new PoolIdleBeforeEachTest);
  return RUN_ALL_TESTS();
}
