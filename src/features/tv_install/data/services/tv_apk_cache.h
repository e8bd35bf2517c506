#pragma once
// Between a release description and a package that may be pushed to a
// television: the choice of the package that fits a television, and a cache
// that downloads it (https only, status 200, no redirects, never more than
// the described size) and hands it out only once its length and SHA-256
// match the description. The package runs on the television, so a file only
// gets its final name "<sha256>.apk" after it passed the check, and is
// checked again every time it is handed out.
#include "features/tv_install/domain/entities/tv_install_values.h"
#include "features/tv_install/domain/entities/tv_release.h"
#include "packages/lk_tv_install/src/adb_models/adb_cancellation_token.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace lk {

class HttpClient;

// The artifact for the television's first ABI the release has; raises
// TvInstallException for an invalid release, an SDK below minSdk, or no fit.
TvApkArtifact selectTvArtifact(const TvRelease& release, const TvConnectedDevice& device);

class TvApkCache {
 public:
  using FolderProvider = std::function<QString()>;
  using Progress = std::function<void(qint64 received, qint64 total)>;

  // `client`: the resource download client; `temporaryFolder`: the app's own
  // temporary folder (the cache is its "tv_install" subfolder).
  TvApkCache(HttpClient& client, FolderProvider temporaryFolder);

  // The verified local file. Raises TvInstallException (invalid artifact,
  // download failure, size or digest mismatch), AdbException "cancelled", or
  // file-system errors. Once a package is verified, other packages and
  // abandoned part files in the folder are deleted.
  QCoro::Task<QString> obtain(TvApkArtifact artifact, AdbCancellationToken token, Progress onProgress);

  QString folder() const;

  // Whether `path` holds exactly `artifact`: its length, then its SHA-256
  // computed over a stream (the event loop runs between chunks and a
  // cancellation raises "cancelled").
  static QCoro::Task<bool> verify(QString path, TvApkArtifact artifact, AdbCancellationToken token);

 private:
  void prune(const QString& keep) const;

  HttpClient& client_;
  FolderProvider temporaryFolder_;
  std::shared_ptr<QSet<QString>> activeParts_ = std::make_shared<QSet<QString>>();
};

}  // namespace lk
