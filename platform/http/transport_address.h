#pragma once
// The one rule for where the app may talk in plain text: the secure scheme
// always, the plain one only in a development build or to this machine.
#include <QHostAddress>
#include <QLatin1String>
#include <QUrl>

namespace lk {

#ifdef NDEBUG
inline constexpr bool kReleaseBuild = true;
#else
inline constexpr bool kReleaseBuild = false;
#endif

// True when `url` uses `secureScheme`, or `plainScheme` where plain text is
// allowed (any host in a development build, loopback in a release build).
inline bool acceptsTransportAddress(const QUrl& url, QLatin1String secureScheme, QLatin1String plainScheme,
                                    bool releaseBuild) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == secureScheme) return true;
  if (scheme != plainScheme) return false;
  if (!releaseBuild) return true;
  const QString host = url.host().toLower();
  return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

}  // namespace lk
