#pragma once
// One promotional banner of the classic bookshelf, in the order the service
// sent it (sortOrder is carried, never used for ordering).
#include <QString>
#include <QtGlobal>

namespace lk {

struct BannerItem {
  QString id;
  QString title;
  QString subtitle;
  QString imageUrl;
  QString tag;
  QString tagColor;   // "green" gives the green tag; anything else blue
  QString linkType;   // a link navigator kind: native, webview, auth_webview, external
  QString linkValue;  // an in-app route with query, or a web address
  qint64 sortOrder = 0;

  bool operator==(const BannerItem&) const = default;

  QString toString() const;
};

size_t qHash(const BannerItem& item, size_t seed = 0);

}  // namespace lk
