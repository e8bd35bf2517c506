#include "core/utils/local_resource_path.h"

#include "platform/storage/app_folders.h"

#include <QRegularExpression>
#include <QUrl>

namespace lk {

namespace {

bool isWindowsDrivePath(const QString& text) {
  static const QRegularExpression drive(QStringLiteral(R"(^[A-Za-z]:[\\/])"));
  return drive.match(text).hasMatch();
}

bool isUncPath(const QString& text) {
  static const QRegularExpression unc(QStringLiteral(R"(^(\\\\|//)[^\\/]+[\\/][^\\/]+)"));
  return unc.match(text).hasMatch();
}

}  // namespace

std::optional<QString> parseLocalResourcePath(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  if (isWindowsDrivePath(text) || isUncPath(text) || text.startsWith(u'/')) return text;

  const QUrl uri(text, QUrl::StrictMode);
  if (!uri.isValid() || uri.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0) return std::nullopt;
  if (uri.hasQuery() || uri.hasFragment()) return std::nullopt;
  const QString path = uri.path(QUrl::FullyDecoded);
  if (!path.startsWith(u'/')) return std::nullopt;
  const QString host = uri.host(QUrl::FullyDecoded);
  if (!host.isEmpty()) {
    QString windows = path;
    windows.replace(u'/', u'\\');
    return QStringLiteral("\\\\") + host + windows;
  }
  const QString withoutSlash = path.mid(1);
  if (isWindowsDrivePath(withoutSlash)) {
    QString windows = withoutSlash;
    windows.replace(u'/', u'\\');
    return windows;
  }
  // A NUL cannot be part of a file path.
  if (path.contains(QChar(u'\0'))) return std::nullopt;
  return path;
}

std::optional<QString> localResourcePath(const QString& text) {
  const std::optional<QString> path = parseLocalResourcePath(text);
  if (!path) return std::nullopt;
  // Host forms ("\\host\share", from "file://host/...") are refused before
  // the file system is asked anything about them.
  return AppFolders::resolveInsideAppFolders(*path);
}

}  // namespace lk
