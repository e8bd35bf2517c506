#pragma once
// Word books as a list model for the grids: one role, "book" (a wordBookView
// map). A list that grew at its end appends rows, so a grid keeps its scroll
// position while pages arrive; any other change resets the model.
#include "features/vocabulary/domain/entities/word_book.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace lk {

class WordBookListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Owned by a controller")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role { BookRole = Qt::UserRole + 1 };

  using QAbstractListModel::QAbstractListModel;

  void setBooks(const std::vector<WordBook>& books);
  const std::vector<WordBook>& books() const { return books_; }
  int count() const { return int(books_.size()); }
  Q_INVOKABLE QVariantMap bookAt(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 Q_SIGNALS:
  void countChanged();

 private:
  std::vector<WordBook> books_;
};

}  // namespace lk
