#include "features/study_circle/presentation/widgets/learning_record_list_model.h"

#include "features/study_circle/presentation/study_circle_format.h"

#include <algorithm>

namespace lk {

void LearningRecordListModel::setItems(const std::vector<LearningHistoryItem>& items) {
  if (items == items_) return;
  const bool grewAtEnd = items.size() > items_.size() && std::equal(items_.begin(), items_.end(), items.begin());
  if (grewAtEnd) {
    beginInsertRows({}, count(), static_cast<int>(items.size()) - 1);
    items_ = items;
    endInsertRows();
  } else {
    beginResetModel();
    items_ = items;
    endResetModel();
  }
  emit countChanged();
}

const LearningHistoryItem* LearningRecordListModel::itemAt(int row) const {
  return row >= 0 && row < count() ? &items_[static_cast<std::size_t>(row)] : nullptr;
}

QVariant LearningRecordListModel::data(const QModelIndex& index, int role) const {
  const LearningHistoryItem* item = itemAt(index.row());
  if (item == nullptr || !index.isValid()) return {};
  switch (role) {
    case TitleRole:
      return item->title.value_or(QStringLiteral("未知资源"));
    case CoverRole:
      return item->cover.value_or(QString());
    case BadgeTextRole:
      return studyCircleFormat::badgeFor(item->resourceType).text;
    case BadgeColorRole: {
      const QColor color = studyCircleFormat::badgeFor(item->resourceType).color;
      return color.isValid() ? color.name(QColor::HexArgb) : QString();
    }
    case RecordTextRole:
      return studyCircleFormat::recordText(*item);
    case TimeTextRole:
      return studyCircleFormat::timeText(item->lastLearningTime);
    default:
      return {};
  }
}

QHash<int, QByteArray> LearningRecordListModel::roleNames() const {
  return {{TitleRole, "title"},         {CoverRole, "cover"},           {BadgeTextRole, "badgeText"},
          {BadgeColorRole, "badgeColor"}, {RecordTextRole, "recordText"}, {TimeTextRole, "timeText"}};
}

}  // namespace lk
