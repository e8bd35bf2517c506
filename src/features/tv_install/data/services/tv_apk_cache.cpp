#include "features/tv_install/data/services/tv_apk_cache.h"

#include "packages/lk_tv_install/src/adb_models/adb_exception.h"
#include "platform/http/http_client.h"
#include "platform/storage/app_folders.h"

#include <QCoroTimer>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>

#include <chrono>
#include <memory>
#include <vector>

namespace lk {

namespace {

// Large reads straight into one buffer: the digest (the processor's SHA
// instructions through OpenSSL) then runs at the speed of the page cache.
constexpr qint64 kTvApkHashChunk = 4 << 20;
// Bytes hashed between two turns of the event loop.
constexpr qint64 kTvApkHashSlice = 8 << 20;

QString tvApkPartSuffix() {
  const qint64 micros = QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000;
  static qint64 last = 0;
  // Two downloads started within one millisecond still get different names.
  last = std::max(last + 1, micros);
  return QStringLiteral(".%1.part").arg(last);
}

}  // namespace

TvApkArtifact selectTvArtifact(const TvRelease& release, const TvConnectedDevice& device) {
  if (!release.isValid()) throw TvInstallException(QStringLiteral("电视版安装配置暂不可用，请稍后重试"));
  if (device.sdkInt < release.minSdk) throw TvInstallException(QStringLiteral("电视系统版本过低，暂不支持安装此版本"));
  for (const QString& abi : device.abis) {
    for (const TvApkArtifact& artifact : release.artifacts)
      if (artifact.abi == abi) return artifact;
  }
  throw TvInstallException(QStringLiteral("暂未提供适用于这台电视的安装包"));
}

TvApkCache::TvApkCache(HttpClient& client, FolderProvider temporaryFolder)
    : client_(client), temporaryFolder_(std::move(temporaryFolder)) {}

QString TvApkCache::folder() const { return temporaryFolder_() + QStringLiteral("/tv_install"); }

QCoro::Task<bool> TvApkCache::verify(QString path, TvApkArtifact artifact, AdbCancellationToken token) {
  if (token.isCancelled()) throw adb_errors::cancelled();
  QFile file(path);
  if (!file.exists() || file.size() != artifact.sizeBytes) co_return false;
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) co_return false;
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> hash(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!hash || EVP_DigestInit_ex(hash.get(), EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("The package digest cannot be computed");
  std::vector<char> chunk(static_cast<size_t>(kTvApkHashChunk));
  qint64 sinceYield = 0;
  qint64 total = 0;
  while (true) {
    const qint64 read = file.read(chunk.data(), kTvApkHashChunk);
    if (read <= 0) break;
    if (EVP_DigestUpdate(hash.get(), chunk.data(), static_cast<size_t>(read)) != 1)
      throw std::runtime_error("The package digest cannot be computed");
    total += read;
    sinceYield += read;
    if (sinceYield >= kTvApkHashSlice) {
      sinceYield = 0;
      co_await QCoro::sleepFor(std::chrono::milliseconds(0));
      if (token.isCancelled()) throw adb_errors::cancelled();
    }
  }
  if (token.isCancelled()) throw adb_errors::cancelled();
  // A file that changed length while it was read is not the package described.
  if (file.error() != QFileDevice::NoError || total != artifact.sizeBytes) co_return false;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestLength = 0;
  if (EVP_DigestFinal_ex(hash.get(), digest, &digestLength) != 1)
    throw std::runtime_error("The package digest cannot be computed");
  const QByteArray hex = QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(digestLength)).toHex();
  co_return QString::fromLatin1(hex) == artifact.sha256;
}

void TvApkCache::prune(const QString& keep) const {
  QDir dir(folder());
  const QStringList names = dir.entryList({QStringLiteral("*.apk"), QStringLiteral("*.part")}, QDir::Files);
  for (const QString& name : names) {
    const QString path = dir.filePath(name);
    if (path == keep || activeParts_->contains(path)) continue;
    QFile::remove(path);
  }
}

QCoro::Task<QString> TvApkCache::obtain(TvApkArtifact artifact, AdbCancellationToken token, Progress onProgress) {
  if (!artifact.isValid()) throw TvInstallException(QStringLiteral("电视安装包配置无效"));
  if (token.isCancelled()) throw adb_errors::cancelled();
  const QString dir = folder();
  if (!AppFolders::makeOwnerOnlyFolder(dir)) throw std::runtime_error("The package folder cannot be created");
  const QString finalPath = dir + QLatin1Char('/') + artifact.sha256 + QStringLiteral(".apk");

  const bool cached = co_await verify(finalPath, artifact, token);
  if (cached) {
    if (onProgress) onProgress(artifact.sizeBytes, artifact.sizeBytes);
    prune(finalPath);
    co_return finalPath;
  }

  const QString partPath = finalPath + tvApkPartSuffix();
  const std::shared_ptr<QSet<QString>> activeParts = activeParts_;
  activeParts->insert(partPath);
  CancelToken request;
  const std::function<void()> removeListener = token.addListener([request]() mutable { request.cancel(QStringLiteral("cancelled")); });
  auto oversize = std::make_shared<bool>(false);
  const qint64 limit = artifact.sizeBytes;
  ProgressCallback progress = [oversize, request, limit, onProgress](qint64 received, qint64) mutable {
    if (*oversize) return;
    if (received > limit) {
      *oversize = true;
      request.cancel(QStringLiteral("invalid_size"));
      return;
    }
    if (onProgress) onProgress(received, limit);
  };
  RequestOptions options;
  options.validateStatus = [](int status) { return status == 200; };
  options.extra.insert(QStringLiteral("noRedirects"), true);

  // Named: g++ 12 may destroy a temporary built inside co_await twice.
  const std::optional<CancelToken> requestToken = request;
  std::exception_ptr failure;
  bool renamed = false;
  try {
    HttpResponse response;
    try {
      response = co_await client_.download(artifact.url, partPath, progress, requestToken, options);
    } catch (const HttpException&) {
      if (token.isCancelled()) throw adb_errors::cancelled();
      if (*oversize) throw TvInstallException(QStringLiteral("安装包大小异常，请重新扫描后重试"));
      throw TvInstallException(QStringLiteral("安装包下载失败，请检查网络后重试"));
    }
    if (token.isCancelled()) throw adb_errors::cancelled();
    bool valid = false;
    if (response.statusCode == 200) {
      valid = co_await verify(partPath, artifact, token);
    }
    if (!valid) throw TvInstallException(QStringLiteral("安装包校验失败，请重新下载"));
    // QFile::rename does not replace: an earlier copy (changed on disk, or a
    // concurrent download's) goes first.
    QFile::remove(finalPath);
    if (!QFile::rename(partPath, finalPath)) throw std::runtime_error("The verified package cannot be renamed");
    renamed = true;
  } catch (...) {
    failure = std::current_exception();
  }
  removeListener();
  activeParts->remove(partPath);
  if (!renamed) QFile::remove(partPath);
  if (failure) std::rethrow_exception(failure);
  prune(finalPath);
  co_return finalPath;
}

}  // namespace lk
