#pragma once
// A list of resource cards for QML grids and lists. setBooks() changes only
// what changed: a list that grew at its end appends rows (so a grid keeps its
// scroll position while pages arrive), a cut list removes its tail, and any
// other change resets the model.
#include "features/bookshelf/domain/entities/book.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace lk {

class BookListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the controllers")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role {
    BookIdRole = Qt::UserRole + 1,
    TitleRole,
    CoverRole,
    DescriptionRole,
    AuthorRole,
    ResourceTypeRole,
    ResourceTypeDescRole,
    ReadCountRole,  // -1 when the list carries none
    IsNewRole,
    IdentityKeyRole,
    ChildrenRole,  // [{bookId, title, cover, resourceType}]
  };

  explicit BookListModel(QObject* parent = nullptr);

  void setBooks(std::vector<Book> books);
  const std::vector<Book>& books() const { return books_; }
  // The book of a row; null outside the list.
  const Book* bookAt(int row) const;
  int count() const { return static_cast<int>(books_.size()); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void countChanged();

 private:
  std::vector<Book> books_;
};

}  // namespace lk
