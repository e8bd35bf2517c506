#include "platform/storage/app_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <array>

namespace lk {

namespace {

const AppFolders::PathProbe* installedPathProbe = nullptr;

const AppFolders::PathProbe& pathProbe() {
  static const AppFolders::PathProbe real;
  return installedPathProbe ? *installedPathProbe : real;
}

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kFolderCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kFolderCase = Qt::CaseSensitive;
#endif

constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Takes the group's and others' access off an existing folder (POSIX).
bool restrictFolderToOwner(const QString& folder) {
#ifdef Q_OS_UNIX
  if (QFileInfo(folder).permissions() &
      ~(kOwnerOnlyFolder | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser))
    return QFile::setPermissions(folder, kOwnerOnlyFolder);
#else
  Q_UNUSED(folder);
#endif
  return true;
}

// Made when missing and kept private: what the app stores is the family's, not other users'.
QString ensured(const QString& path) {
  const QString clean = QDir::cleanPath(path);
  QDir().mkpath(clean);
  restrictFolderToOwner(clean);
  return clean;
}

QString dataRoot() { return qEnvironmentVariable("TAVIKORA_DATA_DIR"); }

bool isFolderSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// The canonical form of `path`: symbolic links and ".." resolved on the part
// that exists; the part that does not exist is appended as written, provided
// it does not climb.
std::optional<QString> resolvedThroughProbe(const QString& native) {
  const AppFolders::PathProbe& probe = pathProbe();
  QStringList rest;
  QString existing = native;
  // A dangling symbolic link counts as existing: its target is what a write
  // would create, so it must resolve, not be judged by its own name.
  while (!probe.exists(existing)) {
    const int slash = existing.lastIndexOf(u'/');
    if (slash < 0) return std::nullopt;
    const QString name = existing.mid(slash + 1);
    if (name == QLatin1String("..")) return std::nullopt;
    if (!name.isEmpty() && name != QLatin1String(".")) rest.prepend(name);
    existing = existing.left(slash);
    if (existing.isEmpty() || existing.endsWith(u':')) existing += u'/';
  }
  const QString canonical = probe.canonicalPath(existing);
  if (canonical.isEmpty()) return std::nullopt;
  if (rest.isEmpty()) return canonical;
  return QDir::cleanPath(canonical + u'/' + rest.join(u'/'));
}

bool isStrictlyUnderFolder(const QString& path, const QString& root) {
  if (root.isEmpty()) return false;
  const QString prefix = root.endsWith(u'/') ? root : root + u'/';
  return path.startsWith(prefix, kFolderCase);
}

bool isUnderFolder(const QString& path, const QString& root) {
  return (!root.isEmpty() && path.compare(root, kFolderCase) == 0) || isStrictlyUnderFolder(path, root);
}

// The three folders as configured and as resolved (they are ours: asking the
// file system about them is not asking about the path under test).
std::array<QString, 6> folderRoots() {
  const std::array<QString, 3> folders{AppFolders::supportDir(), AppFolders::cacheDir(), AppFolders::tempDir()};
  std::array<QString, 6> roots;
  for (size_t i = 0; i < folders.size(); ++i) {
    roots[2 * i] = QDir::cleanPath(QDir::fromNativeSeparators(folders[i]));
    roots[2 * i + 1] = QFileInfo(folders[i]).canonicalFilePath();
  }
  return roots;
}

}  // namespace

bool AppFolders::PathProbe::exists(const QString& path) const {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

QString AppFolders::PathProbe::canonicalPath(const QString& path) const {
  return QFileInfo(path).canonicalFilePath();
}

void AppFolders::setPathProbe(const PathProbe* probe) { installedPathProbe = probe; }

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

bool AppFolders::isHostForm(const QString& path) {
  // Two separators in front, in any mix: "\\host\share", "//host/share",
  // "\\?\C:\x", "\\.\pipe\x", "/\host".
  return path.size() >= 2 && isFolderSeparator(path.at(0)) && isFolderSeparator(path.at(1));
}

std::optional<QString> AppFolders::resolveInsideAppFolders(const QString& path) {
  // Text alone first.
  if (path.isEmpty() || path.contains(QChar(u'\0')) || isHostForm(path) || !QDir::isAbsolutePath(path))
    return std::nullopt;
  const QString native = QDir::fromNativeSeparators(path);
  const QString lexical = QDir::cleanPath(native);
  if (isHostForm(lexical)) return std::nullopt;
  const std::array<QString, 6> roots = folderRoots();
  bool underAFolder = false;
  for (const QString& root : roots) underAFolder = underAFolder || isUnderFolder(lexical, root);
  if (!underAFolder) return std::nullopt;

  // Then the file system, which resolves links and "..".
  const std::optional<QString> target = resolvedThroughProbe(native);
  if (!target) return std::nullopt;
  for (size_t i = 1; i < roots.size(); i += 2)
    if (isUnderFolder(*target, roots[i])) return target;
  return std::nullopt;
}

std::optional<QString> AppFolders::resolveStoredPath(const QString& folder, const QString& stored) {
  if (folder.isEmpty() || stored.isEmpty() || stored.contains(QChar(u'\0')) || isHostForm(stored))
    return std::nullopt;
  const QString root = QDir::cleanPath(QDir::fromNativeSeparators(folder));
  const QString native = QDir::fromNativeSeparators(stored);
  const QString joined = QDir::isAbsolutePath(native) ? native : root + u'/' + native;
  if (!isStrictlyUnderFolder(QDir::cleanPath(joined), root)) return std::nullopt;

  const std::optional<QString> canonicalRoot = resolvedThroughProbe(root);
  const std::optional<QString> target = resolvedThroughProbe(joined);
  if (!canonicalRoot || !target || !isStrictlyUnderFolder(*target, *canonicalRoot)) return std::nullopt;
  return target;
}

bool AppFolders::makeOwnerOnlyFolder(const QString& folder) {
  const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  QStringList missing;
  for (QString level = clean; !QFileInfo::exists(level); level = QFileInfo(level).path()) {
    if (level == QFileInfo(level).path()) return false;  // nothing of it exists, not even a root
    missing.prepend(level);
  }
  // Made owner-only from the start: mkpath would make each level readable by everyone first.
  for (const QString& level : missing)
    if (!QDir().mkdir(level, kOwnerOnlyFolder) && !QFileInfo(level).isDir()) return false;
  if (!QFileInfo(clean).isDir()) return false;
  for (const QString& appFolder : {supportDir(), cacheDir(), tempDir()}) {
    if (!isStrictlyUnderFolder(clean, appFolder)) continue;
    for (QString level = clean; level.size() > appFolder.size(); level = QFileInfo(level).path())
      if (!restrictFolderToOwner(level)) return false;
    return true;
  }
  return true;
}

}  // namespace lk
