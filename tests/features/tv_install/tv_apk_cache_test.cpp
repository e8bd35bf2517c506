// The package choice and the verified package cache over the fake service's
// https mode: a package is handed out only with its described length and
// digest, refused answers leave nothing behind, cancellation wins at every
// point, and a verified package clears the folder of everything else.
#include "core/network/dio_client.h"
#include "features/tv_install/data/services/tv_apk_cache.h"
#include "packages/lk_tv_install/src/adb_models/adb_exception.h"
#include "platform/storage/app_folders.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/tv_package_sample.h"
#include "tests/support/test_helpers.h"
#include "tests/support/test_tls.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

namespace lk {
namespace {

namespace tvSample = test::tv_package_sample;

TvRelease cacheTestRelease(qint64 minSdk = 21) {
  TvApkArtifact arm64{QStringLiteral("arm64-v8a"), QStringLiteral("https://cdn.example.test/a.apk"), 5, 10,
                      QString(64, QLatin1Char('a'))};
  TvApkArtifact armv7 = arm64;
  armv7.abi = QStringLiteral("armeabi-v7a");
  armv7.url = QStringLiteral("https://cdn.example.test/b.apk");
  return TvRelease{QStringLiteral("com.tavikora.tv"), QStringLiteral("2.1.0"), minSdk, {arm64, armv7}};
}

TEST(TvArtifactSelectionTest, FollowsTheTelevisionsPreferenceAndRefusesWhatDoesNotFit) {
  const TvRelease both = cacheTestRelease();
  TvRelease onlyV7 = both;
  onlyV7.artifacts.erase(onlyV7.artifacts.begin());
  TvConnectedDevice tv;
  tv.sdkInt = 21;
  tv.abis = {QStringLiteral("arm64-v8a"), QStringLiteral("armeabi-v7a")};
  EXPECT_EQ(selectTvArtifact(both, tv).abi, "arm64-v8a");
  EXPECT_EQ(selectTvArtifact(onlyV7, tv).abi, "armeabi-v7a");

  struct Case {
    const char* name;
    TvRelease release;
    int sdk;
    QStringList abis;
    const char* message;
  };
  TvRelease invalid = both;
  invalid.artifacts[1].abi = QStringLiteral("arm64-v8a");
  const std::vector<Case> cases = {
      {"sdk below minSdk", both, 20, tv.abis, "电视系统版本过低，暂不支持安装此版本"},
      {"no abi fits", both, 30, {QStringLiteral("x86")}, "暂未提供适用于这台电视的安装包"},
      {"invalid release", invalid, 30, tv.abis, "电视版安装配置暂不可用，请稍后重试"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TvConnectedDevice device;
    device.sdkInt = c.sdk;
    device.abis = c.abis;
    try {
      selectTvArtifact(c.release, device);
      ADD_FAILURE() << "accepted";
    } catch (const TvInstallException& error) {
      EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
      EXPECT_FALSE(error.resultUnknown());
    }
  }
}

class TvApkCacheTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(cdn.startTls(test::loopbackTls().serverConfiguration()));
    client = DioClient::createResourceClient();
    cache = std::make_unique<TvApkCache>(*client, [] { return AppFolders::tempDir(); });
  }

  TvApkArtifact artifact(const char* path = tvSample::kPackagePath) const {
    return TvApkArtifact{QStringLiteral("arm64-v8a"), cdn.url(QString::fromLatin1(path)), tvSample::kVersionCode,
                         tvSample::packageBytes().size(), tvSample::packageSha256()};
  }
  QString finalPath() const { return cache->folder() + "/" + tvSample::packageSha256() + ".apk"; }
  QStringList folderEntries() const { return QDir(cache->folder()).entryList(QDir::Files); }

  QString obtain(const TvApkArtifact& wanted, AdbCancellationToken token = {},
                 std::function<void(qint64, qint64)> onProgress = {}) {
    auto record = [this, onProgress](qint64 received, qint64 total) {
      reports.append({received, total});
      if (onProgress) onProgress(received, total);
    };
    return test::await(cache->obtain(wanted, token, record));
  }
  // The message of the TvInstallException, or the code of the AdbException, obtain ends with.
  QString failureOf(const TvApkArtifact& wanted, AdbCancellationToken token = {},
                    std::function<void(qint64, qint64)> onProgress = {}) {
    try {
      obtain(wanted, token, std::move(onProgress));
    } catch (const TvInstallException& error) {
      EXPECT_FALSE(error.resultUnknown());
      return error.message();
    } catch (const AdbException& error) {
      return error.code();
    }
    return QStringLiteral("obtained");
  }

  test::TrustLoopbackTls trust;
  test::FakeService cdn{QString()};
  std::unique_ptr<HttpClient> client;
  std::unique_ptr<TvApkCache> cache;
  QList<QPair<qint64, qint64>> reports;
};

TEST_F(TvApkCacheTest, DownloadsOnceVerifiesEveryTimeAndPrunesTheRest) {
  // Leftovers of earlier runs: another release's package and an abandoned part file.
  ASSERT_TRUE(QDir().mkpath(cache->folder()));
  for (const QString& name : {QString(64, QLatin1Char('b')) + ".apk", QStringLiteral("x.apk.1.part")}) {
    QFile stale(cache->folder() + "/" + name);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("old");
  }

  const QString path = obtain(artifact());
  EXPECT_EQ(path, finalPath());
  EXPECT_TRUE(path.startsWith(AppFolders::tempDir() + "/tv_install/"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), tvSample::packageBytes());
  file.close();
  EXPECT_EQ(folderEntries(), QStringList{tvSample::packageSha256() + ".apk"});
  ASSERT_FALSE(reports.isEmpty());
  for (const auto& report : reports) EXPECT_EQ(report.second, tvSample::packageBytes().size());
  EXPECT_EQ(reports.last().first, tvSample::packageBytes().size());
  EXPECT_EQ(cdn.requestCount(QString::fromLatin1(tvSample::kPackagePath)), 1);

  // A verified copy: one report of the whole size, no traffic.
  reports.clear();
  EXPECT_EQ(obtain(artifact()), finalPath());
  EXPECT_EQ(reports, (QList<QPair<qint64, qint64>>{{tvSample::packageBytes().size(), tvSample::packageBytes().size()}}));
  EXPECT_EQ(cdn.requestCount(QString::fromLatin1(tvSample::kPackagePath)), 1);

  // A copy changed on disk (same length) is fetched again and replaced.
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  file.seek(100);
  file.write("X");
  file.close();
  EXPECT_EQ(obtain(artifact()), finalPath());
  EXPECT_EQ(cdn.requestCount(QString::fromLatin1(tvSample::kPackagePath)), 2);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex(), tvSample::packageSha256());
}

TEST_F(TvApkCacheTest, RefusedDownloadsLeaveNothingBehind) {
  struct Case {
    const char* name;
    std::function<TvApkArtifact()> artifact;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a redirect", [&] { return artifact(tvSample::kRedirectPath); }, "安装包下载失败，请检查网络后重试"},
      {"status 404", [&] { return artifact("/tv/packages/missing.apk"); }, "安装包下载失败，请检查网络后重试"},
      {"one byte too many", [&] { return artifact(tvSample::kOversizedPath); }, "安装包大小异常，请重新扫描后重试"},
      {"another digest", [&] { return artifact(tvSample::kTamperedPath); }, "安装包校验失败，请重新下载"},
      {"described shorter than sent",
       [&] {
         TvApkArtifact shorter = artifact();
         shorter.sizeBytes -= 1;
         return shorter;
       },
       "安装包大小异常，请重新扫描后重试"},
      {"plain http",
       [&] {
         TvApkArtifact plain = artifact();
         plain.url.replace(0, 5, QStringLiteral("http"));
         return plain;
       },
       "电视安装包配置无效"},
      {"a truncated body",
       [&] {
         cdn.setFault(QString::fromLatin1(tvSample::kPackagePath), test::FakeFault::brokenBody());
         return artifact();
       },
       "安装包下载失败，请检查网络后重试"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failureOf(c.artifact()), QString::fromUtf8(c.message));
    EXPECT_TRUE(folderEntries().isEmpty()) << folderEntries().join(", ").toStdString();
    cdn.clearFaults();
  }
  // The redirect's target was asked for only by the two cases that name it.
  EXPECT_EQ(cdn.requestCount(QString::fromLatin1(tvSample::kPackagePath)), 2);
}

TEST_F(TvApkCacheTest, CancellationWinsAtEveryPoint) {
  AdbCancellationToken before;
  before.cancel();
  EXPECT_EQ(failureOf(artifact(), before), "cancelled");
  EXPECT_EQ(cdn.requestCount(), 0);

  AdbCancellationToken during;
  EXPECT_EQ(failureOf(artifact(), during, [&](qint64, qint64) { during.cancel(); }), "cancelled");
  EXPECT_TRUE(folderEntries().isEmpty());

  // While a cached copy is being checked (the digest gives the event loop a turn every few megabytes).
  const QByteArray large(9 << 20, 'p');
  TvApkArtifact big = artifact();
  big.sizeBytes = large.size();
  big.sha256 = QString::fromLatin1(QCryptographicHash::hash(large, QCryptographicHash::Sha256).toHex());
  ASSERT_TRUE(QDir().mkpath(cache->folder()));
  QFile copy(cache->folder() + "/" + big.sha256 + ".apk");
  ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
  copy.write(large);
  copy.close();
  AdbCancellationToken checking;
  QTimer::singleShot(0, [checking]() mutable { checking.cancel(); });
  EXPECT_EQ(failureOf(big, checking), "cancelled");
  AdbCancellationToken fresh;
  EXPECT_EQ(failureOf(big, fresh), "obtained");
}

// A package of several reads: only the exact bytes pass, whichever read holds the difference.
TEST_F(TvApkCacheTest, TheCheckRefusesAnyChangedMissingOrExtraByte) {
  QByteArray package(9 << 20, Qt::Uninitialized);
  for (qsizetype i = 0; i < package.size(); ++i) package[i] = static_cast<char>((i * 7919) >> 5);
  TvApkArtifact described = artifact();
  described.sizeBytes = package.size();
  described.sha256 = QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex());
  QByteArray changedFirst = package;
  changedFirst[0] = static_cast<char>(changedFirst[0] ^ 1);
  QByteArray changedLast = package;
  changedLast[changedLast.size() - 1] = static_cast<char>(changedLast[changedLast.size() - 1] ^ 1);
  QByteArray changedInside = package;
  changedInside[(5 << 20) + 3] = static_cast<char>(changedInside[(5 << 20) + 3] ^ 0x80);
  QByteArray truncatedSameLength = package.left(package.size() - 1) + '\0';
  struct Case {
    const char* name;
    QByteArray content;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"the package", package, true},
      {"first byte changed", changedFirst, false},
      {"last byte changed", changedLast, false},
      {"a byte inside a later read changed", changedInside, false},
      {"last byte replaced by zero", truncatedSameLength, false},
      {"one byte short", package.left(package.size() - 1), false},
      {"one byte more", package + 'x', false},
      {"empty", QByteArray(), false},
  };
  const QString path = AppFolders::tempDir() + "/check.apk";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(c.content), c.content.size());
    file.close();
    EXPECT_EQ(test::await(TvApkCache::verify(path, described, {})), c.accepted);
  }
  EXPECT_FALSE(test::await(TvApkCache::verify(AppFolders::tempDir() + "/missing.apk", described, {})));
}

}  // namespace
}  // namespace lk
