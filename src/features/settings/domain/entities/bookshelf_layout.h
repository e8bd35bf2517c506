#pragma once
// The two ways the home shell can be laid out. Modern: the bookshelf tab shows
// the configurable bookshelf home and there is no own-shelf tab. Classic: an
// own-shelf tab ("书架") in front of a resources tab ("资源") with the classic
// bookshelf.
#include <QString>

namespace lk {

enum class BookshelfLayout { classic, modern };

// The stored form: "classic" or "modern".
QString bookshelfLayoutName(BookshelfLayout layout);
// "classic" is the classic layout; anything else (other case, blanks) is modern.
BookshelfLayout bookshelfLayoutFromStored(const QString& stored);
// "BookshelfLayout.classic" and so on.
QString toString(BookshelfLayout layout);

}  // namespace lk
