#pragma once
// The category detail page's own operations: its search and the taps on its
// cards. Album types open "/album-detail", song and video albums start their
// player, a download resource goes through the resource navigator, and a
// single picture book opens the reader, as on the classic bookshelf. No click
// is recorded.
#include "features/bookshelf/presentation/bloc/category_detail_bloc.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

namespace lk {

class CategoryDetailPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the category route")
  Q_PROPERTY(lk::CategoryDetailBloc* bloc READ bloc CONSTANT)
  Q_PROPERTY(QString resourceType READ resourceType CONSTANT)

 public:
  CategoryDetailPageState(CategoryDetailBloc* bloc, QString resourceType, QObject* page);

  CategoryDetailBloc* bloc() const { return bloc_; }
  const QString& resourceType() const { return resourceType_; }

  Q_INVOKABLE void openSearch();
  Q_INVOKABLE void bookTapped(int row);
  Q_INVOKABLE void retry();

 private:
  QPointer<CategoryDetailBloc> bloc_;
  QString resourceType_;
  QPointer<QObject> page_;
};

}  // namespace lk
