#include "platform/storage/app_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace lk {

namespace {

QString ensured(const QString& path) {
  QDir().mkpath(path);
  return QDir::cleanPath(path);
}

QString dataRoot() { return qEnvironmentVariable("TAVIKORA_DATA_DIR"); }

// The canonical form of `path`: symbolic links and ".." resolved on the part
// that exists; the part that does not exist is appended as written, provided
// it does not climb.
std::optional<QString> resolved(const QString& path) {
  if (path.isEmpty() || !QDir::isAbsolutePath(path)) return std::nullopt;
  const QString native = QDir::fromNativeSeparators(path);
  QStringList rest;
  QString existing = native;
  // A dangling symbolic link counts as existing: its target is what a write
  // would create, so it must resolve, not be judged by its own name.
  const auto present = [](const QString& p) {
    const QFileInfo info(p);
    return info.exists() || info.isSymLink();
  };
  while (!present(existing)) {
    const int slash = existing.lastIndexOf(u'/');
    if (slash < 0) return std::nullopt;
    const QString name = existing.mid(slash + 1);
    if (name == QLatin1String("..")) return std::nullopt;
    if (!name.isEmpty() && name != QLatin1String(".")) rest.prepend(name);
    existing = existing.left(slash);
    if (existing.isEmpty() || existing.endsWith(u':')) existing += u'/';
  }
  const QString canonical = QFileInfo(existing).canonicalFilePath();
  if (canonical.isEmpty()) return std::nullopt;
  if (rest.isEmpty()) return canonical;
  return QDir::cleanPath(canonical + u'/' + rest.join(u'/'));
}

bool isUnder(const QString& path, const QString& root) {
  if (path == root) return true;
  const QString prefix = root.endsWith(u'/') ? root : root + u'/';
  return path.startsWith(prefix);
}

}  // namespace

QString AppFolders::supportDir() {
  const QString root = dataRoot();
  if (!root.isEmpty()) return ensured(root + QStringLiteral("/support"));
  return ensured(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString AppFolders::cacheDir() {
  const QString root = dataRoot();
  if (!root.isEmpty()) return ensured(root + QStringLiteral("/cache"));
  return ensured(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

QString AppFolders::tempDir() {
  const QString root = dataRoot();
  if (!root.isEmpty()) return ensured(root + QStringLiteral("/tmp"));
  return ensured(cacheDir() + QStringLiteral("/tmp"));
}

bool AppFolders::isInsideAppFolders(const QString& path) {
  const std::optional<QString> target = resolved(path);
  if (!target) return false;
  for (const QString& folder : {supportDir(), cacheDir(), tempDir()}) {
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (!root.isEmpty() && isUnder(*target, root)) return true;
  }
  return false;
}

}  // namespace lk
