#pragma once
// The learning history as a list model (学习圈's record list, `StudyCircleBloc::history`): a list that
// grew at its end appends rows (the list keeps its scroll position while pages
// arrive); any other change resets it.
#include "features/study_circle/domain/entities/learning_statistics.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace lk {

class LearningRecordListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read from StudyCircleBloc.history")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role { TitleRole = Qt::UserRole + 1, CoverRole, BadgeTextRole, BadgeColorRole, RecordTextRole, TimeTextRole };

  explicit LearningRecordListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  void setItems(const std::vector<LearningHistoryItem>& items);
  const LearningHistoryItem* itemAt(int row) const;
  int count() const { return static_cast<int>(items_.size()); }

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void countChanged();

 private:
  std::vector<LearningHistoryItem> items_;
};

}  // namespace lk
