#pragma once
// Recognises local files among the resource addresses the service hands out.
#include <QString>

#include <optional>

namespace lk {

// The local file named by `text`, when it is one and lies inside the app's
// own folders, in the canonical form that check approved
// (AppFolders::resolveInsideAppFolders): open that, not the text. Nothing for
// web addresses, relative paths, network and device forms ("\\host\share",
// "file://host/..."; refused on their text alone) and any local path
// elsewhere on the machine, which counts as unavailable.
std::optional<QString> localResourcePath(const QString& text);

// The recognition alone, without the folder check:
//  - an absolute Windows path (drive letter or UNC form) or an absolute POSIX
//    path is returned unchanged;
//  - a URI with scheme "file", an absolute path and no query or fragment is
//    converted: in Windows form when it has a host ("\\host\share\a") or its
//    path is a drive path ("/C:/a" -> "C:\a"), in POSIX form otherwise;
//  - anything else gives nothing.
std::optional<QString> parseLocalResourcePath(const QString& text);

}  // namespace lk
