// tavikora_tv_package_check_bench: the check of a cached 200 MB TV package
// (its length and SHA-256, read as a stream with the event loop turning
// between slices) beside `sha256sum` of the same file in the same run; prints
// both times and their ratio. Used by scripts/bench.
#include "features/tv_install/data/services/tv_apk_cache.h"
#include "platform/http/http_client.h"
#include "tests/support/test_helpers.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr qint64 kCheckBenchBytes = 200ll * 1024 * 1024;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir work;
  if (!work.isValid()) return 1;
  qputenv("TAVIKORA_DATA_DIR", work.path().toUtf8());

  lk::HttpClient client;
  lk::TvApkCache cache(client, [&] { return work.path() + QStringLiteral("/tmp"); });
  QDir().mkpath(cache.folder());
  const QString scratch = work.path() + QStringLiteral("/package.apk");
  QFile file(scratch);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  QByteArray block(1 << 20, '\0');
  QCryptographicHash digest(QCryptographicHash::Sha256);
  for (qint64 written = 0; written < kCheckBenchBytes; written += block.size()) {
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
    file.write(block);
    digest.addData(block);
  }
  file.close();
  lk::TvApkArtifact artifact{QStringLiteral("arm64-v8a"), QStringLiteral("https://cdn.example.test/tv.apk"), 1,
                             kCheckBenchBytes, QString::fromLatin1(digest.result().toHex())};
  const QString cached = cache.folder() + QLatin1Char('/') + artifact.sha256 + QStringLiteral(".apk");
  if (!QFile::rename(scratch, cached)) return 1;

  // The file is in the page cache for both.
  QElapsedTimer timer;
  timer.start();
  const QString path = lk::test::await(cache.obtain(artifact, lk::AdbCancellationToken(), {}), 120000);
  const qint64 checkMs = timer.elapsed();
  if (path != cached) {
    std::fprintf(stderr, "the cached package was not accepted\n");
    return 1;
  }

  QProcess sum;
  timer.restart();
  sum.start(QStringLiteral("sha256sum"), {cached});
  if (!sum.waitForFinished(120000) || sum.exitCode() != 0) {
    std::fprintf(stderr, "sha256sum failed\n");
    return 1;
  }
  const qint64 sumMs = timer.elapsed();
  if (!sum.readAllStandardOutput().startsWith(artifact.sha256.toLatin1())) {
    std::fprintf(stderr, "sha256sum disagrees\n");
    return 1;
  }
  std::printf("tv package check of 200 MB: %lld ms, sha256sum %lld ms, ratio %.2f\n", static_cast<long long>(checkMs),
              static_cast<long long>(sumMs), sumMs > 0 ? static_cast<double>(checkMs) / static_cast<double>(sumMs) : 0.0);
  return 0;
}
