#include "platform/storage/atomic_file.h"

#include "platform/storage/app_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>
#include <QtDebug>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace lk {

bool writeFileAtomically(const QString& path, const QByteArray& content,
                         std::optional<QFileDevice::Permissions> permissions, QString* error) {
  const auto failed = [&](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  const QString folder = QFileInfo(path).absolutePath();
  if (!AppFolders::makeOwnerOnlyFolder(folder)) return failed(QStringLiteral("cannot create the folder %1").arg(folder));

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return failed(file.errorString());
  if (permissions && !file.setPermissions(*permissions)) {
    file.cancelWriting();
    return failed(QStringLiteral("cannot set the permissions of %1").arg(path));
  }
  if (file.write(content) != content.size() || !file.flush() || file.error() != QFileDevice::NoError) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return failed(reason);
  }
  if (!file.commit()) return failed(file.errorString());
  return true;
}

bool createOwnerOnlyFile(const QString& path, const QByteArray& content, QString* error) {
  const auto failed = [&](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const QString temporary = path + QStringLiteral(".new-") + QUuid::createUuid().toString(QUuid::Id128);
  QFile file(temporary);
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly) || file.write(content) != content.size() ||
      !syncFileToDisk(file)) {
    const QString reason = file.errorString();
    file.remove();
    return failed(reason);
  }
  file.close();
  if (!QFile::rename(temporary, path)) {
    QFile::remove(temporary);
    return failed(QStringLiteral("cannot create %1").arg(path));
  }
  if (!syncFolder(QFileInfo(path).absolutePath())) qWarning("createOwnerOnlyFile: the folder could not be synced");
  return true;
}

bool restrictToOwner(const QString& path, bool* wasWider) {
  if (wasWider) *wasWider = false;
#ifdef Q_OS_UNIX
  constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const QFileDevice::Permissions current = QFileInfo(path).permissions();
  if (!(current & ~(ownerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser))) return true;
  if (wasWider) *wasWider = true;
  return QFile::setPermissions(path, ownerOnly);
#else
  Q_UNUSED(path);
  return true;
#endif
}

bool syncFileToDisk(QFileDevice& file) {
  if (!file.flush()) return false;
#ifdef Q_OS_WIN
  return _commit(file.handle()) == 0;
#else
  return ::fsync(file.handle()) == 0;
#endif
}

bool syncFolder(const QString& folder) {
#ifdef Q_OS_WIN
  Q_UNUSED(folder);
  return true;
#else
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
#endif
}

QString moveFileAside(const QString& path, const QString& suffix) {
  const auto taken = [](const QString& p) {
    const QFileInfo info(p);
    return info.exists() || info.isSymLink();
  };
  if (!taken(path)) return path;
  QString aside = path + suffix;
  for (int n = 1; taken(aside); ++n) aside = path + suffix + QStringLiteral(".%1").arg(n);
  return QFile::rename(path, aside) ? aside : QString();
}

}  // namespace lk
