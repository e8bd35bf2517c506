#include "features/settings/domain/entities/bookshelf_layout.h"

namespace lk {

QString bookshelfLayoutName(BookshelfLayout layout) {
  return layout == BookshelfLayout::classic ? QStringLiteral("classic") : QStringLiteral("modern");
}

BookshelfLayout bookshelfLayoutFromStored(const QString& stored) {
  return stored == QLatin1String("classic") ? BookshelfLayout::classic : BookshelfLayout::modern;
}

QString toString(BookshelfLayout layout) { return QStringLiteral("BookshelfLayout.") + bookshelfLayoutName(layout); }

}  // namespace lk
