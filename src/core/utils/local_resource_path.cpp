#include "core/utils/local_resource_path.h"

#include "platform/storage/app_folders.h"

#include <QRegularExpression>
#include <QUrl>

namespace lk {

namespace {

bool isWindowsDrivePath(const QString& text) {
  static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
  return drive.match(text).hasMatch();
}

bool isUncPath(const QString& text) {
  static const QRegularExpression unc(QStringLiteral("^\\\\\\\\[^\\\\/]+[\\\\/][^\\\\/]+"));
  return unc.match(text).hasMatch();
}

QString toWindowsSeparators(QString path) { return path.replace(QLatin1Char('/'), QLatin1Char('\\')); }

}  // namespace

std::optional<QString> LocalResourcePath::parse(const QString& text) {
  if (isWindowsDrivePath(text) || isUncPath(text) || text.startsWith(QLatin1Char('/'))) return text;

  const QUrl uri(text, QUrl::StrictMode);
  if (!uri.isValid() || uri.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0) return std::nullopt;
  if (uri.hasQuery() || uri.hasFragment()) return std::nullopt;
  const QString path = uri.path(QUrl::FullyDecoded);
  if (!path.startsWith(QLatin1Char('/'))) return std::nullopt;

  const QString host = uri.host(QUrl::FullyDecoded);
  if (!host.isEmpty()) {
    if (path.size() <= 1) return std::nullopt;  // a share needs a path on it
    return QStringLiteral("\\\\") + host + toWindowsSeparators(path);
  }
  const QString withoutSlash = path.mid(1);
  if (isWindowsDrivePath(withoutSlash)) return toWindowsSeparators(withoutSlash);
  // "/C:" alone names a drive, not a file.
  static const QRegularExpression bareDrive(QStringLiteral("^[A-Za-z]:$"));
  if (bareDrive.match(withoutSlash).hasMatch()) return std::nullopt;
  return path;
}

std::optional<QString> localResourcePath(const QString& text) {
  const std::optional<QString> path = LocalResourcePath::parse(text);
  if (!path || !AppFolders::isInsideAppFolders(*path)) return std::nullopt;
  return path;
}

}  // namespace lk
