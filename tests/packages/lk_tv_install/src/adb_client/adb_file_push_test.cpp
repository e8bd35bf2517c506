// File push over the television's file service, installation and the device
// queries, against the fake television.
#include "tests/support/adb_client_fixture.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lk {
namespace {

using namespace std::chrono_literals;
using test::FakeAdbDeviceOptions;
using test::FakeAdbDeviceProfile;
using test::FakeAdbShellReply;
using test::FakeAdbWrites;

class AdbFilePushTest : public test::AdbGenerationsFixture {
 protected:
  std::shared_ptr<AdbSession> open(FakeAdbDeviceOptions options = {}) {
    options.requireAuth = false;
    device_ = startDevice(std::move(options));
    return test::await(connect(*device_));
  }
  QString writeLocal(const QByteArray& bytes) {
    const QString path = dataDir() + QStringLiteral("/package-%1.apk").arg(++files_);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // The file-service records the client wrote, by id.
  QStringList clientSyncRecords() const {
    QByteArray stream;
    for (const AdbPacket& packet : device_->clientPackets(adb_command::WRTE)) stream += packet.payload;
    QStringList ids;
    for (qsizetype at = 0; at + 8 <= stream.size();) {
      const QByteArray id = stream.mid(at, 4);
      quint32 value = 0;
      for (int i = 0; i < 4; ++i) value |= quint32(quint8(stream[at + 4 + i])) << (8 * i);
      ids << QString::fromLatin1(id);
      at += 8 + ((id == "SEND" || id == "DATA") ? value : 0);
    }
    return ids;
  }
  static QByteArray randomBytes(qsizetype size) {
    QByteArray out(size, Qt::Uninitialized);
    for (char& byte : out) byte = char(QRandomGenerator::global()->bounded(256));
    return out;
  }

  std::unique_ptr<test::FakeAdbDevice> device_;
  int files_ = 0;
};

constexpr char kRemote[] = "/data/local/tmp/lk_tv_abc.apk";

TEST_P(AdbFilePushTest, PushedBytesArriveInAcknowledgedPiecesOfTheAgreedSize) {
  FakeAdbDeviceOptions options;
  options.maxPayload = 1024;
  options.writes = FakeAdbWrites::merged;
  auto session = open(options);
  const QByteArray content = randomBytes(100000);
  QList<AdbTransferProgress> progress;
  test::await(session->pushFile(writeLocal(content), QString::fromLatin1(kRemote),
                                [&](const AdbTransferProgress& p) { progress << p; }, std::nullopt));
  EXPECT_EQ(device_->file(QString::fromLatin1(kRemote)), content);
  EXPECT_EQ(device_->flowViolations(), 0);  // within 1024 bytes, each acknowledged before the next
  for (const AdbPacket& packet : device_->clientPackets(adb_command::WRTE)) EXPECT_LE(packet.payload.size(), 1024);
  ASSERT_EQ(progress.size(), 5);  // the start, then one report per 32768-byte piece
  EXPECT_EQ(progress.first(), (AdbTransferProgress{0, 100000}));
  EXPECT_EQ(progress.last(), (AdbTransferProgress{100000, 100000}));
  EXPECT_EQ(clientSyncRecords(), (QStringList{"SEND", "DATA", "DATA", "DATA", "DATA", "DONE", "QUIT"}));
  EXPECT_TRUE(device_->quitReceived());
  const QByteArray target = QByteArray(kRemote) + ",33188";
  EXPECT_EQ(device_->clientPackets(adb_command::WRTE).first().payload.mid(8, target.size()), target);
  EXPECT_FALSE(session->isClosed());
  EXPECT_TRUE(test::spinUntil([&] { return !device_->hasOpenStreams(); }));
  // The session goes on: a second operation works.
  EXPECT_EQ(test::await(session->installApk(QString::fromLatin1(kRemote), std::nullopt)), (AdbInstallResult{true, std::nullopt}));
}

TEST_P(AdbFilePushTest, LargeFileArrivesWholeInFullPackets) {
  auto session = open();
  const QByteArray content = randomBytes(3 * 1048576 + 12345);
  test::await(session->pushFile(writeLocal(content), QString::fromLatin1(kRemote), {}, std::nullopt), 60000);
  EXPECT_EQ(device_->file(QString::fromLatin1(kRemote)), content);
  EXPECT_EQ(device_->flowViolations(), 0);
  // Records are packed: every packet but the last of the file carries the agreed payload.
  const QList<AdbPacket> writes = device_->clientPackets(adb_command::WRTE);
  const qsizetype agreed = qsizetype(GetParam().maxPayload);
  ASSERT_GE(writes.size(), 3);
  for (qsizetype i = 0; i + 2 < writes.size(); ++i) EXPECT_EQ(writes[i].payload.size(), agreed) << i;
  EXPECT_EQ(clientSyncRecords().count("DATA"), 97);  // 32768 bytes each
}

TEST_P(AdbFilePushTest, EmptyFileSendsNoData) {
  auto session = open();
  test::await(session->pushFile(writeLocal({}), QString::fromLatin1(kRemote), {}, std::nullopt));
  EXPECT_EQ(device_->file(QString::fromLatin1(kRemote)), QByteArray());
  EXPECT_EQ(clientSyncRecords(), (QStringList{"SEND", "DONE", "QUIT"}));
}

TEST_P(AdbFilePushTest, FailuresOfTheFileService) {
  struct Case {
    const char* name;
    std::optional<qint64> failAfter;
    bool failAtDone;
    const char* text;
  };
  for (const Case c : {Case{"full disk while data still comes", 40000, false, "No space left on device"},
                       Case{"refused at the end", std::nullopt, true, "couldn't rename file: Read-only file system"}}) {
    SCOPED_TRACE(c.name);
    FakeAdbDeviceOptions options;
    options.syncFailAfterBytes = c.failAfter;
    options.syncFailAtDone = c.failAtDone;
    auto session = open(options);
    const auto error = test::awaitAdbError(
        session->pushFile(writeLocal(randomBytes(200000)), QString::fromLatin1(kRemote), {}, std::nullopt));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), "pushFailed");
    EXPECT_EQ(error->message(), QString::fromLatin1(c.text));
    EXPECT_TRUE(session->isClosed());
    EXPECT_FALSE(device_->file(QString::fromLatin1(kRemote)));
  }
}

TEST_P(AdbFilePushTest, FileThatGrowsDuringThePushSendsNoDone) {
  auto session = open();
  const QString local = writeLocal(randomBytes(100000));
  bool grown = false;
  const auto error = test::awaitAdbError(session->pushFile(local, QString::fromLatin1(kRemote),
                                                           [&](const AdbTransferProgress& p) {
                                                             if (p.sentBytes == 0 || grown) return;
                                                             grown = true;
                                                             QFile file(local);
                                                             ASSERT_TRUE(file.open(QIODevice::Append));
                                                             file.write(QByteArray(5000, 'x'));
                                                           },
                                                           std::nullopt));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->toString(), "AdbException(fileChanged): APK changed while being transferred");
  EXPECT_FALSE(clientSyncRecords().contains("DONE"));
}

TEST_P(AdbFilePushTest, RemotePathRule) {
  auto session = open();
  const QString local = writeLocal("x");
  for (const char* bad : {"/data/local/tmp/../evil.apk", "/sdcard/a.apk", "/data/local/tmp/a\n.apk", "/data/local/tmp"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(test::await(session->pushFile(local, QString::fromLatin1(bad), {}, std::nullopt)), AdbInvalidArgument);
    EXPECT_THROW(test::await(session->installApk(QString::fromLatin1(bad), std::nullopt)), AdbInvalidArgument);
    EXPECT_THROW(test::await(session->removeFile(QString::fromLatin1(bad))), AdbInvalidArgument);
  }
  EXPECT_TRUE(device_->clientPackets(adb_command::OPEN).isEmpty());
  // Two dots inside a name and a single quote are fine; the quote reaches the shell as one word.
  const QString odd = QStringLiteral("/data/local/tmp/it's..v2.apk");
  test::await(session->pushFile(local, odd, {}, std::nullopt));
  EXPECT_EQ(test::await(session->installApk(odd, std::nullopt)).success, true);
  EXPECT_EQ(device_->shellCommands().last(), "pm install -r '/data/local/tmp/it'\\''s..v2.apk'");
  test::await(session->removeFile(odd));
  EXPECT_FALSE(device_->file(odd));
}

TEST_P(AdbFilePushTest, InstallResults) {
  struct Case {
    QByteArray output;
    int exitCode;
    AdbInstallResult expected;
  };
  const Case cases[] = {
      {"Performing Streamed Install\nSuccess\n", 0, {true, std::nullopt}},
      {"Failure [INSTALL_FAILED_VERSION_DOWNGRADE]\n", 1, {false, QStringLiteral("INSTALL_FAILED_VERSION_DOWNGRADE")}},
      {"Success\n", 1, {false, std::nullopt}},
      {"Success but not quite\n", 0, {false, std::nullopt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output.toStdString());
    FakeAdbDeviceOptions options;
    options.profile.installOutput = c.output;
    options.profile.installExitCode = c.exitCode;
    auto session = open(options);
    test::await(session->pushFile(writeLocal("apk"), QString::fromLatin1(kRemote), {}, std::nullopt));
    EXPECT_EQ(test::await(session->installApk(QString::fromLatin1(kRemote), std::nullopt)), c.expected);
  }
}

TEST_P(AdbFilePushTest, InstalledPackageVersion) {
  FakeAdbDeviceOptions options;
  options.profile.installedVersions = {{QStringLiteral("com.tavikora.tv"), 2051504}};
  options.profile.customShell = [](const QString& command) -> std::optional<FakeAdbShellReply> {
    if (command.contains(QLatin1String("'com.odd.app'"))) return FakeAdbShellReply{"package:/data/app/base.apk\n", 0};
    if (command.startsWith(QLatin1String("rm -f '/data/local/tmp/stuck"))) return FakeAdbShellReply{"rm: busy\n", 1};
    return std::nullopt;
  };
  auto session = open(options);
  EXPECT_EQ(test::await(session->getInstalledPackage(QStringLiteral("com.tavikora.tv"), std::nullopt)),
            (AdbInstalledPackage{2051504}));
  // Absent: the path query prints nothing and fails, which is not an error.
  EXPECT_EQ(test::await(session->getInstalledPackage(QStringLiteral("com.absent.app"), std::nullopt)), std::nullopt);
  for (const char* bad : {"tavikora", "com..tv", "1com.tv", "com.tv;rm"})
    EXPECT_THROW(test::await(session->getInstalledPackage(QString::fromLatin1(bad), std::nullopt)), AdbInvalidArgument) << bad;
  // Installed but no version: the failure is found in the output and leaves the session open.
  EXPECT_EQ(test::awaitAdbError(session->getInstalledPackage(QStringLiteral("com.odd.app"), std::nullopt))->code(),
            "packageVerification");
  EXPECT_EQ(test::awaitAdbError(session->removeFile(QStringLiteral("/data/local/tmp/stuck.apk")))->toString(),
            "AdbException(cleanup): Could not remove the temporary APK");
  EXPECT_FALSE(session->isClosed());
}

TEST_P(AdbFilePushTest, DeviceInformation) {
  FakeAdbDeviceOptions options;
  options.profile.abiList = QStringLiteral("arm64-v8a,, armeabi-v7a");
  options.profile.features = {QStringLiteral("android.software.leanback"), QStringLiteral("android.hardware.wifi=1"),
                              QStringLiteral("android.software.leanback")};
  auto session = open(options);
  const AdbDeviceInfo info = test::await(session->readDeviceInfo(std::nullopt));
  EXPECT_EQ(info.manufacturer, "Tavik");
  EXPECT_EQ(info.model, "Living Room 55");
  EXPECT_EQ(info.sdk, 30);
  EXPECT_EQ(info.abis, (QStringList{"arm64-v8a", "armeabi-v7a"}));
  EXPECT_EQ(info.features, (QStringList{"android.software.leanback", "android.hardware.wifi"}));
  EXPECT_EQ(info.deviceKind(), AdbDeviceKind::television);

  FakeAdbDeviceOptions fallback;
  fallback.profile = FakeAdbDeviceProfile::phone();
  fallback.profile.abiList = QString();
  fallback.profile.sdk = QStringLiteral("unknown");
  auto phone = open(fallback);
  EXPECT_EQ(test::awaitAdbError(phone->readDeviceInfo(std::nullopt))->toString(),
            "AdbException(deviceInfo): Could not read television system information");
  EXPECT_FALSE(phone->isClosed());
}

TEST(AdbDeviceKindTest, TelevisionTestsComeFirst) {
  struct Case {
    const char* characteristics;
    QStringList features;
    AdbDeviceKind kind;
  };
  const Case cases[] = {
      {"nosdcard, tv", {}, AdbDeviceKind::television},
      {"TELEVISION", {}, AdbDeviceKind::television},
      {"phone", {"android.software.leanback"}, AdbDeviceKind::television},
      {"default", {" Android.Hardware.Type.Television "}, AdbDeviceKind::television},
      {"tablet", {}, AdbDeviceKind::mobile},
      {"default", {"android.hardware.telephony.gsm"}, AdbDeviceKind::mobile},
      {"default", {"android.hardware.type.watch"}, AdbDeviceKind::mobile},
      {"default", {"android.hardware.telephonyx"}, AdbDeviceKind::unknown},
      {"tvbox", {}, AdbDeviceKind::unknown},
  };
  for (const Case& c : cases) {
    AdbDeviceInfo info;
    info.characteristics = QString::fromLatin1(c.characteristics);
    info.features = c.features;
    EXPECT_EQ(info.deviceKind(), c.kind) << c.characteristics;
  }
}

INSTANTIATE_TEST_SUITE_P(Generations, AdbFilePushTest, ::testing::ValuesIn(test::kAdbDeviceGenerations),
                         test::adbGenerationName);

}  // namespace
}  // namespace lk
