#include "features/bookshelf/presentation/models/book_list_model.h"

#include <QVariantList>
#include <QVariantMap>

#include <algorithm>

namespace lk {

BookListModel::BookListModel(QObject* parent) : QAbstractListModel(parent) {}

void BookListModel::setBooks(std::vector<Book> books) {
  if (books == books_) return;
  const size_t oldSize = books_.size();
  const size_t newSize = books.size();
  const size_t common = std::min(oldSize, newSize);
  const bool samePrefix = std::equal(books.begin(), books.begin() + static_cast<std::ptrdiff_t>(common), books_.begin());
  if (samePrefix && newSize > oldSize) {
    beginInsertRows(QModelIndex(), static_cast<int>(oldSize), static_cast<int>(newSize) - 1);
    books_ = std::move(books);
    endInsertRows();
  } else if (samePrefix && newSize < oldSize) {
    beginRemoveRows(QModelIndex(), static_cast<int>(newSize), static_cast<int>(oldSize) - 1);
    books_ = std::move(books);
    endRemoveRows();
  } else {
    beginResetModel();
    books_ = std::move(books);
    endResetModel();
  }
  if (oldSize != newSize) emit countChanged();
}

const Book* BookListModel::bookAt(int row) const {
  if (row < 0 || row >= count()) return nullptr;
  return &books_[static_cast<size_t>(row)];
}

int BookListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant BookListModel::data(const QModelIndex& index, int role) const {
  const Book* book = bookAt(index.row());
  if (book == nullptr || index.parent().isValid()) return {};
  switch (role) {
    case BookIdRole:
      return QVariant::fromValue<qint64>(book->id);
    case TitleRole:
      return book->title;
    case CoverRole:
      return book->cover;
    case DescriptionRole:
      return book->description.value_or(QString());
    case AuthorRole:
      return book->author.value_or(QString());
    case ResourceTypeRole:
      return book->resourceType;
    case ResourceTypeDescRole:  // absent: no tag; empty: an empty tag
      return book->resourceTypeDesc ? QVariant(*book->resourceTypeDesc) : QVariant();
    case ReadCountRole:
      return QVariant::fromValue<qint64>(book->readCount.value_or(-1));
    case IsNewRole:
      return book->isNew;
    case IdentityKeyRole:
      return book->identityKey();
    case ChildrenRole: {
      QVariantList children;
      for (const Book& child : book->children) {
        children.append(QVariantMap{{QStringLiteral("bookId"), QVariant::fromValue<qint64>(child.id)},
                                    {QStringLiteral("title"), child.title},
                                    {QStringLiteral("cover"), child.cover},
                                    {QStringLiteral("resourceType"), child.resourceType}});
      }
      return children;
    }
    default:
      return {};
  }
}

QHash<int, QByteArray> BookListModel::roleNames() const {
  return {{BookIdRole, "bookId"},
          {TitleRole, "title"},
          {CoverRole, "cover"},
          {DescriptionRole, "description"},
          {AuthorRole, "author"},
          {ResourceTypeRole, "resourceType"},
          {ResourceTypeDescRole, "resourceTypeDesc"},
          {ReadCountRole, "readCount"},
          {IsNewRole, "isNew"},
          {IdentityKeyRole, "identityKey"},
          {ChildrenRole, "children"}};
}

}  // namespace lk
