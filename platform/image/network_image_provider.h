#pragma once
// Qt Quick's side of NetworkImageCache: "image://net/<percent-encoded
// address>" loads through it at the Image's sourceSize. Views keep
// `cache: false`, so Qt Quick holds only the pictures on screen and the one
// bounded decoded-image cache holds the rest.
#include <QQuickAsyncImageProvider>

namespace lk {

class NetworkImageProvider : public QQuickAsyncImageProvider {
 public:
  static constexpr const char* kId = "net";
  // "image://net/…" for an address.
  static QString sourceFor(const QString& url);

  QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;
};

}  // namespace lk
