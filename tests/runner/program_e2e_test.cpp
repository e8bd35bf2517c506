// The real program: it finds data/ beside itself wherever it is copied,
// exits 1 with a message when the app library is missing, shows its window at
// once even when the service accepts and never answers, and keeps the heavy
// libraries out until its first screen is drawn.
#include "core/storage/persistent_auth_storage.h"
#include "core/storage/token_storage_service.h"
#include "features/app_config/data/datasources/app_config_storage_service.h"
#include "platform/host/app_handoff.h"
#include "platform/storage/encrypted_file_secure_store.h"
#include "platform/storage/key_value_store.h"
#include "runner/command_line.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

namespace lk {
namespace {

QString buildDir() { return qEnvironmentVariable("LK_TEST_BINARY_DIR"); }

// Puts `from` into `to` as hard links, copying only where the two lie on
// different file systems: the sanitized app library is large, and copies of
// it for every case, tests running side by side, failed on a CI machine.
// Says which file failed and why.
bool linkTree(const QString& from, const QString& to, std::string* error, const QStringList& names = {}) {
  if (!QDir().mkpath(to)) {
    *error = "cannot make " + to.toStdString();
    return false;
  }
  for (const QFileInfo& entry : QDir(from).entryInfoList(names, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString target = to + QLatin1Char('/') + entry.fileName();
    if (entry.isDir()) {
      if (!linkTree(entry.filePath(), target, error)) return false;
      continue;
    }
    if (::link(QFile::encodeName(entry.filePath()).constData(), QFile::encodeName(target).constData()) == 0) continue;
    QFile source(entry.filePath());
    if (!source.copy(target)) {
      *error = entry.filePath().toStdString() + ": " + source.errorString().toStdString();
      return false;
    }
  }
  return true;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(buildDir().isEmpty());
    ASSERT_TRUE(dir.isValid());
    // Only the program and its data folder: the others in bin/ are test tools.
    std::string error;
    ASSERT_TRUE(linkTree(buildDir() + "/bin/data", dir.path() + "/install/data", &error)) << error;
    ASSERT_TRUE(linkTree(buildDir() + "/bin", dir.path() + "/install", &error, {QStringLiteral("tavikora_reader")}))
        << error;
    program = dir.path() + "/install/tavikora_reader";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TAVIKORA_DATA_DIR", dir.path() + "/data-root");
    env.insert("TAVIKORA_API_BASE_URL", "http://127.0.0.1:9");  // nothing listens: start-up must not need it
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QDir::rootPath());  // never the program's folder
  }

  // Inside the build folder, so the program and its library can be linked, not copied.
  QTemporaryDir dir{buildDir() + "/program-e2e-XXXXXX"};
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

// Reads a process's stderr as it comes and tells when a line appeared,
// counted from the start of the process.
class StderrWatch {
 public:
  explicit StderrWatch(QProcess& process) : process_(process) {}

  void start(const QString& program) {
    clock_.start();
    process_.start(program, {});
  }
  // Runs the event loop until a line holding `needle` arrived; its time in ms, or -1.
  qint64 waitFor(const QByteArray& needle, int timeoutMs) {
    for (;;) {
      read();
      for (const auto& [line, ms] : lines_)
        if (line.contains(needle)) return ms;
      if (clock_.elapsed() >= timeoutMs || process_.state() == QProcess::NotRunning) return -1;
      QTest::qWait(5);
    }
  }
  // The place of the first line holding `needle` among the lines read so far, or -1.
  qsizetype lineIndexOf(const QByteArray& needle) const {
    for (qsizetype i = 0; i < qsizetype(lines_.size()); ++i)
      if (lines_[i].first.contains(needle)) return i;
    return -1;
  }
  const QByteArray& text() const { return text_; }

 private:
  void read() {
    text_ += process_.readAllStandardError();
    qsizetype end = 0;
    while ((end = text_.indexOf('\n', done_)) >= 0) {
      lines_.emplace_back(text_.mid(done_, end - done_), clock_.elapsed());
      done_ = end + 1;
    }
  }
  QProcess& process_;
  QElapsedTimer clock_;
  QByteArray text_;
  qsizetype done_ = 0;
  std::vector<std::pair<QByteArray, qint64>> lines_;
};

// The program against a service that accepts every request and never answers.
class StalledServiceTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(service.start());
    service.setFault(test::FakeFault::delayBeforeHeaders(10 * 60 * 1000));
    QProcessEnvironment env = process.processEnvironment();
    env.insert("TAVIKORA_API_BASE_URL", service.baseUrl());
    env.insert("TAVIKORA_TRACE_FIRST_FRAME", "1");
    process.setProcessEnvironment(env);
  }
  void TearDown() override {
    process.kill();
    process.waitForFinished();
  }

  // A request the start-up waits for, and the step line it records once that
  // wait has run out.
  struct Wait {
    QString path;
    QByteArray stepLine;
  };

  // The window shows the start-up view before the service could have made
  // the start-up wait; the root view's first frame comes only after the
  // start-up's waits (15 s each) have run out, one after the other.
  void expectWindowAtOnceAndRootViewAfter(const std::vector<Wait>& waits, const QByteArray& lastNote) {
    StderrWatch watch(process);
    watch.start(program);
    // Every other check reads what the program printed by its first frame;
    // this limit only ends a case whose program hangs.
    const qint64 rootMs = watch.waitFor("tavikora_reader: first frame;", kRootViewLimitMs);
    ASSERT_GT(rootMs, 0) << watch.text().toStdString();
    // Read from the program's own order of lines, which load cannot change: a
    // window that waited for the service would appear only after the first
    // wait ran out (start-up step 8).
    const qsizetype visible = watch.lineIndexOf("tavikora_reader: window visible");
    ASSERT_GE(visible, 0) << watch.text().toStdString();
    const qsizetype firstWaitOver = watch.lineIndexOf("start-up step 8:");
    ASSERT_GE(firstWaitOver, 0) << watch.text().toStdString();
    EXPECT_LT(visible, firstWaitOver) << watch.text().toStdString();
    const qint64 visibleMs = watch.waitFor("tavikora_reader: window visible", 0);
    EXPECT_GE(rootMs - visibleMs, 2 * 14000) << "two waits of 15 s before the root view";

    // Each step line comes only when its request's 15 s time-out ran out; the
    // service, on this event loop, logged the request long before.
    qsizetype previous = -1;
    for (const Wait& wait : waits) {
      const qsizetype over = watch.lineIndexOf(wait.stepLine);
      EXPECT_GT(over, previous) << wait.stepLine.toStdString() << "\n" << watch.text().toStdString();
      previous = over;
      EXPECT_GE(service.requestCount(wait.path), 1) << wait.path.toStdString();
    }
    const qint64 noteMs = watch.waitFor(lastNote, 0);
    EXPECT_GT(noteMs, 0) << watch.text().toStdString();
    EXPECT_LE(noteMs, rootMs);
    EXPECT_FALSE(watch.text().contains("cannot start"));
  }

  // From the program's start: the two waits of 15 s and 40 s for the rest of
  // the start-up on a machine running other suites beside it.
  static constexpr int kRootViewLimitMs = 70000;
  test::FakeService service;
};

TEST_F(StalledServiceTest, FirstStartShowsTheWindowAtOnceAndTheRootViewAfterTheWaits) {
  expectWindowAtOnceAndRootViewAfter({{"/member/app/version/limit", "start-up step 8: version limit checked"},
                                      {"/user/app/config", "start-up step 12: configuration download failed"}},
                                     "start-up step 12: configuration download failed");
}

TEST_F(StalledServiceTest, SignedInLaterStartShowsTheWindowAtOnceAndTheRootViewAfterTheWaits) {
  // A token and a configuration stored by an earlier run.
  const QString support = dir.path() + "/data-root/support";
  ASSERT_TRUE(QDir().mkpath(support));
  {
    EncryptedFileSecureStore secure(support + "/secure_store.bin");
    KeyValueStore preferences(support + "/settings.json");
    PersistentAuthStorage store(secure, preferences, AuthSessionService::instance());
    TokenStorageService::setStore(&store);
    SecureStore::setShared(&secure);
    test::await(TokenStorageService::saveToken(QStringLiteral("token-1"),
                                               {.expireTime = QStringLiteral("2099-12-31 23:59:59")}));
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["id"] = 1;
    record["k"] = "stored";
    record["v"] = "{}";
    test::await(AppConfigStorageService::saveConfigRecords({record}));
    SecureStore::setShared(nullptr);
    TokenStorageService::setStore(nullptr);
  }
  expectWindowAtOnceAndRootViewAfter({{"/member/app/version/limit", "start-up step 8: version limit checked"},
                                      {"/v2/user/checkToken", "start-up step 9: stored token checked"}},
                                     "start-up step 12: stored configuration in use");
}

// The libraries mapped into a running process, by file name.
QSet<QString> mappedLibraries(qint64 pid) {
  QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
  if (!maps.open(QIODevice::ReadOnly)) return {};
  QSet<QString> names;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const qsizetype slash = line.lastIndexOf('/');
    if (slash >= 0) names.insert(QString::fromLocal8Bit(line.mid(slash + 1)));
  }
  return names;
}

bool mapsAny(const QSet<QString>& libraries, const QString& prefix) {
  return std::any_of(libraries.cbegin(), libraries.cend(), [&](const QString& name) { return name.startsWith(prefix); });
}

// The first screen needs neither the media engine, the web engine nor the
// microphone: none is in the process when the root view's first frame is drawn.
// The media engine follows a little later, off the UI thread, so the first
// playback finds it ready; the microphone's library comes with the first recording.
TEST_F(ProgramTest, HeavyLibrariesStayOutUntilAfterTheFirstFrame) {
  QProcessEnvironment env = process.processEnvironment();
  env.insert("TAVIKORA_TRACE_FIRST_FRAME", "1");
  env.insert("LK_MPV_AUDIO_OUTPUT", "null");
  process.setProcessEnvironment(env);
  StderrWatch watch(process);
  watch.start(program);
  // The program lists what it has mapped at the frame's swap itself: read from
  // here, the maps would already hold what loads just after that frame.
  const QByteArray listed = "tavikora_reader: libraries at first frame: ";
  ASSERT_GT(watch.waitFor(listed, 60000), 0) << watch.text().toStdString();
  QSet<QString> atFirstFrame;
  for (const QByteArray& line : watch.text().split('\n'))
    if (line.startsWith(listed))
      for (const QByteArray& name : line.mid(listed.size()).split(' ')) atFirstFrame.insert(QString::fromLocal8Bit(name));
  ASSERT_TRUE(mapsAny(atFirstFrame, QStringLiteral("libQt6Quick.so"))) << "the program lists its libraries";
  ASSERT_TRUE(mapsAny(atFirstFrame, QStringLiteral("app.so")));
  // The effects' QML module and the shader compiler it needs come with the
  // first decoration that waits for that frame.
  for (const QString& heavy : {QStringLiteral("libmpv.so"), QStringLiteral("libQt6WebEngineCore.so"),
                               QStringLiteral("libQt6WebEngineQuick.so"), QStringLiteral("web_engine.so"),
                               QStringLiteral("libavcodec.so"), QStringLiteral("libQt6Pdf.so"),
                               QStringLiteral("libQt6Multimedia.so"), QStringLiteral("audio_input.so"),
                               QStringLiteral("libqtgraphicaleffectsplugin.so"), QStringLiteral("libQt6ShaderTools.so"),
                               QStringLiteral("libqnetworkmanager.so")})
    EXPECT_FALSE(mapsAny(atFirstFrame, heavy)) << heavy.toStdString() << " was loaded before the first frame";

  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return mapsAny(mappedLibraries(process.processId()), QStringLiteral("libqtgraphicaleffectsplugin.so")); },
      30000))
      << "the decorations that waited for the first frame follow it";
  EXPECT_TRUE(QTest::qWaitFor([&] { return mapsAny(mappedLibraries(process.processId()), QStringLiteral("libmpv.so")); },
                              30000))
      << "the media engine is loaded after the first frame";
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return mapsAny(mappedLibraries(process.processId()), QStringLiteral("libqnetworkmanager.so")); }, 30000))
      << "the connectivity back end is loaded after the first frame";
  EXPECT_EQ(process.state(), QProcess::Running) << watch.text().toStdString();
  EXPECT_FALSE(watch.text().contains("media engine not loaded")) << watch.text().toStdString();
  process.kill();
  process.waitForFinished();
}

// The program finds the app library by its two entry points; every other
// export costs resident memory at start (the dynamic linker reads the names)
// and lets a library loaded before the app take the place of one of the
// app's symbols: a vtable the web engine also exports bound the app's objects
// to the engine's copy, and the sanitizers stopped the program at the first
// member call.
TEST(ProgramLinkTest, TheAppLibraryExportsOnlyItsEntryPoints) {
  QProcess nm;
  nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                  buildDir() + QStringLiteral("/bin/data/app.so")});
  ASSERT_TRUE(nm.waitForFinished(60000));
  ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
  QSet<QByteArray> exported;
  for (const QByteArray& line : nm.readAllStandardOutput().split('\n'))  // "<address> T <name>"
    if (!line.trimmed().isEmpty()) exported.insert(line.trimmed().split(' ').last());
  EXPECT_EQ(exported, (QSet<QByteArray>{kAppEntrySymbol, kAppStopSymbol}));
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
