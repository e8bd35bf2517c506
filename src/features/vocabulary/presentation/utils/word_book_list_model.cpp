#include "features/vocabulary/presentation/utils/word_book_list_model.h"

#include "features/vocabulary/presentation/utils/word_book_view.h"

#include <algorithm>

namespace lk {

void WordBookListModel::setBooks(const std::vector<WordBook>& books) {
  if (books == books_) return;
  const bool appends = books.size() > books_.size() && std::equal(books_.begin(), books_.end(), books.begin());
  if (appends) {
    beginInsertRows({}, int(books_.size()), int(books.size()) - 1);
    books_ = books;
    endInsertRows();
  } else {
    beginResetModel();
    books_ = books;
    endResetModel();
  }
  Q_EMIT countChanged();
}

QVariantMap WordBookListModel::bookAt(int row) const {
  if (row < 0 || row >= count()) return {};
  return wordBookView::toMap(books_[size_t(row)]);
}

int WordBookListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant WordBookListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count() || role != BookRole) return {};
  return wordBookView::toMap(books_[size_t(index.row())]);
}

QHash<int, QByteArray> WordBookListModel::roleNames() const { return {{BookRole, "book"}}; }

}  // namespace lk
