#pragma once
// Recognises local files among the resource addresses the service sends.
#include <QString>

#include <optional>

namespace lk {

class LocalResourcePath {
 public:
  // The absolute local path a text names, or nothing:
  // - an absolute Windows path (drive letter or UNC) or POSIX path, unchanged;
  // - a "file" URI with an absolute path and neither query nor fragment, as a
  //   path in Windows form (when it has a host, or its path is a drive path)
  //   or POSIX form;
  // - nothing for web addresses, relative paths and anything else.
  static std::optional<QString> parse(const QString& text);
};

// The path of a local resource that the app may open: parse() of the text,
// and only when the path lies inside the app's own folders. Any other local
// path from the service counts as unavailable.
std::optional<QString> localResourcePath(const QString& text);

}  // namespace lk
