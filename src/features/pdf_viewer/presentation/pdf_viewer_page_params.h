#pragma once
// The route extra of "/pdf-viewer": the document's title and address.
#include <QMetaType>
#include <QString>

namespace lk {

struct PdfViewerPageParams {
  QString title;
  QString resourceUrl;
  bool operator==(const PdfViewerPageParams&) const = default;
};

}  // namespace lk

Q_DECLARE_METATYPE(lk::PdfViewerPageParams)
